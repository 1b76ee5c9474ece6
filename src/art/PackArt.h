// Pack select, the level pages and the transitions. All are drawn black on white; the dark theme
// inverts them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "art/Kit.h"

namespace vesk::art {

// The instance names are those by which the screen's script finds the clips.
struct PackCard {
  int pack = 0;
  std::string_view title;
  std::string_view buttonName;
  std::string_view progressHolderName;
  std::string_view progressName;
};

struct PageButton {
  int level = 0;
  std::string name;
  std::string coverName;  // empty for a level that is never locked
};

struct Page {
  int pack = 0;
  std::string_view title;
  std::vector<PageButton> buttons;
  std::string_view backArrowName;  // empty where the page has no such arrow
  std::string_view nextArrowName;
  std::string_view progressName;
};

// Each card also holds a padlock `kilit` (lock).
Clips packSelect(const std::vector<PackCard>& cards, int levelsToUnlock);
Clips levelPage(const Page& page);

ClipPtr levelTransition(std::string name, int pack, std::string_view title, int level);
ClipPtr returnTransition(std::string name, int pack);

// `sonn` (the end): shown after the last level of a pack.
ClipPtr packEnd(int pack, std::string_view title);

}  // namespace vesk::art
