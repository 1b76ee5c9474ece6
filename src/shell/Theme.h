#pragma once

#include "art/Scene.h"
#include "shell/SavedProgress.h"

namespace vesk {

// The saved light or dark look. The splash and the menu tint the background. Every later screen is
// drawn on white, and in the dark theme the overlay `tema_mc` inverts it.
class Theme {
 public:
  Theme(Scene& scene, SavedProgress& progress) : scene_(scene), progress_(progress) {}

  void enterSplash() const;
  void enterMenu();
  void enterPackSelect() const;

  // Pack select has normally seen to this, but a press that is still pending when the menu is
  // entered can lead from there straight to any screen.
  void enterLaterScreen() const;

 private:
  bool isDark() const { return progress_[SavedKey::temacount] == 1; }
  Rgb background() const { return isDark() ? kBlack : kWhite; }
  void tintBackground(Rgb colour, Seconds duration) const;
  void coverIfDark(Seconds delay) const;

  void tema_check_flat() const;
  void tema_check() const;
  void tema_kontrol(Clip& tema);  // toggles the theme

  Scene& scene_;
  SavedProgress& progress_;
};

}  // namespace vesk
