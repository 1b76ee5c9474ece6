/*
 * Loads the library's effects and its music at the start and plays them through SDL's mixer. The
 * constructor settles whether there is a device, and the later calls do nothing without one.
 * Effects go to whichever channel is free, so they can overlap, while music has a track of its
 * own.
 */
#include "host/MixerAudio.h"

#include <cmath>

#include "art/Library.h"

namespace vesk {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;  // 23 ms, so that a click still feels like part of its touch
constexpr int kEveryChannel = -1;

// Without a device nothing is decoded, but a missing file is reported all the same.
std::string checkedName(const Assets& assets, std::string_view sound) {
  std::string name = "sounds/" + std::string(sound) + ".ogg";
  if (!assets.read(name).starts_with("OggS")) assets.reportBroken(name, "not an Ogg file");
  return name;
}

}  // namespace

// closeDevice_ comes first among the members, so it is destroyed after the sounds, which must be
// freed while the mixer is still open. It also closes the device if a broken sound throws here.
MixerAudio::MixerAudio(const Assets& assets, const DebugLog& debug)
    : closeDevice_([] {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      }),
      hasDevice_(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                 Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferSamples) == 0) {
  if (!hasDevice_) debug.line(std::string("running without sound: ") + SDL_GetError());

  const auto load = [&](std::string_view sound, auto& loaded, auto* loader) {
    const std::string name = checkedName(assets, sound);
    if (!hasDevice_) return;
    loaded[sound].reset(loader(assets.path(name).c_str()));
    if (!loaded[sound]) assets.reportBroken(name, SDL_GetError());
  };
  for (const std::string_view effect : sounds::kEffects) load(effect, effects_, Mix_LoadWAV);
  load(sounds::serenity_gameplay, music_, Mix_LoadMUS);
}

void MixerAudio::play(std::string_view sound) {
  // A name that was not loaded throws. With no channel free, the effect is dropped.
  if (hasDevice_) Mix_PlayChannel(kEveryChannel, effects_.at(sound).get(), 0);
}

void MixerAudio::loop(std::string_view music, int times) {
  if (hasDevice_) Mix_PlayMusic(music_.at(music).get(), times);
}

void MixerAudio::stopAll() {
  if (!hasDevice_) return;
  Mix_HaltChannel(kEveryChannel);
  Mix_HaltMusic();
}

void MixerAudio::setVolume(double volume) {
  if (!hasDevice_) return;
  // A volume of 0.5 gives 64 of the mixer's 128.
  const int level = static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
  Mix_Volume(kEveryChannel, level);
  Mix_VolumeMusic(level);
}

}  // namespace vesk
