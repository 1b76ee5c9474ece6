#pragma once

#include "art/Scene.h"
#include "shell/SavedProgress.h"

namespace vesk {

// The saved sound switch, and what the foreground does to the sound.
class SoundSetting {
 public:
  SoundSetting(Scene& scene, SavedProgress& progress) : scene_(scene), progress_(progress) {}

  // The music waits for the menu, but the transparent stick can already click.
  void enterSplash() const { scene_.audio.setVolume(isOn() ? 1 : 0); }

  // On each entry of the menu: applies the setting and arms the switch `sound`. From the first
  // entry on, the sound also follows the foreground.
  void enterMenu();

 private:
  bool isOn() const { return progress_[SavedKey::soundcount] == 1; }
  void apply() const;
  void seskapa();  // sound off: toggles the setting
  void handleActivate() const { apply(); }
  void handleDeactivate() const { scene_.audio.setVolume(0); }
  void showOnSwitch() const;

  Scene& scene_;
  SavedProgress& progress_;
};

}  // namespace vesk
