#pragma once

#include <SDL_mixer.h>

#include <map>
#include <string>

#include "host/Files.h"
#include "host/Sdl.h"
#include "stage/Platform.h"

namespace vesk {

// Plays the library's sounds through SDL2_mixer. Without a sound device it stays silent.
class MixerAudio : public Audio {
 public:
  // Throws HostError for a missing or broken sound.
  MixerAudio(const Assets& assets, const DebugLog& debug);

  void play(std::string_view sound) override;
  void loop(std::string_view music, int times) override;
  void stopAll() override;
  void setVolume(double volume) override;

 private:
  OnExit closeDevice_;
  bool hasDevice_ = false;
  std::map<std::string_view, Owned<Mix_Chunk, Mix_FreeChunk>> effects_;

  // Decoded while it plays; as a whole it would take more memory than the rest of the game.
  std::map<std::string_view, Owned<Mix_Music, Mix_FreeMusic>> music_;
};

}  // namespace vesk
