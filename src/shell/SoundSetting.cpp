#include "shell/SoundSetting.h"

#include "art/Library.h"

namespace vesk {

void SoundSetting::enterMenu() {
  scene_.onPress(scene_.root->child("sound"), "seskapa", [this] { seskapa(); });
  apply();
  showOnSwitch();
  scene_.stage.onDeactivate.add("handleDeactivate", [this] { handleDeactivate(); });
  scene_.stage.onActivate.add("handleActivate", [this] { handleActivate(); });
}

void SoundSetting::apply() const {
  constexpr int kMusicLoops = 999;
  scene_.audio.stopAll();
  // A wait can run out while another window has the foreground, and must not unmute us there.
  scene_.audio.setVolume(isOn() && scene_.stage.active() ? 1 : 0);
  if (isOn()) scene_.audio.loop(sounds::serenity_gameplay, kMusicLoops);
}

void SoundSetting::seskapa() {
  progress_.save(SavedKey::soundcount, isOn() ? 0 : 1);
  progress_.logChange(SavedKey::soundcount);
  showOnSwitch();
  apply();
}

void SoundSetting::showOnSwitch() const {
  // The menu may have gone since the press.
  if (const ClipPtr sound = scene_.root->findChild("sound")) {
    sound->timeline.gotoAndStop(progress_[SavedKey::soundcount] + 1);
  }
}

}  // namespace vesk
