#pragma once

#include "art/Kit.h"
#include "art/Scene.h"
#include "shell/LevelPack.h"
#include "shell/SavedProgress.h"
#include "shell/ScreenFrame.h"
#include "shell/Theme.h"

namespace vesk {

// A pack opens when enough levels of the pack before it are solved.
struct PackUnlockRule {
  static constexpr int kLevelsNeeded = 15;

  static bool isOpen(const LevelPack& pack, const SavedProgress& progress) {
    return pack.number == 1 || progress[levelPack(pack.number - 1).counter] >= kLevelsNeeded;
  }
};

// Frame 3: the three packs, and the popup that says what opens a locked one.
class PackSelect {
 public:
  PackSelect(Scene& scene, const SavedProgress& progress, const Theme& theme)
      : scene_(scene), progress_(progress), theme_(theme) {}

  static art::Clips artwork();
  void enter() const;

 private:
  void packgo(const LevelPack& pack, Clip& button) const;
  ScreenFrame pageToOpen(const LevelPack& pack) const;
  void showLockPopup(const LevelPack& pack) const;
  void engelle() const;  // hides the popup

  Scene& scene_;
  const SavedProgress& progress_;
  const Theme& theme_;
};

}  // namespace vesk
