#pragma once

#include "art/Kit.h"
#include "art/Scene.h"
#include "navigation/LevelPage.h"
#include "shell/SavedProgress.h"

namespace vesk {

// Shows any of the nine level pages. A page keeps nothing between visits.
class PageScreen {
 public:
  PageScreen(Scene& scene, const SavedProgress& progress) : scene_(scene), progress_(progress) {}

  static art::Clips artwork(const LevelPage& page);
  void enter(const LevelPage& page) const;

 private:
  void armArrow(std::string_view arrow, int pack, int towardsLevel) const;

  Scene& scene_;
  const SavedProgress& progress_;
};

}  // namespace vesk
