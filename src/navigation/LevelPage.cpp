/*
 * A constant table ties each level page to its frames, and the functions search it in both
 * directions: from a pack and level to a page, or from a frame back to one. The frames of single
 * levels are not stored but computed from the row's first transition frame. Results point into the
 * table itself, so they stay valid as long as the program runs.
 */
#include "navigation/LevelPage.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace vesk {
namespace {

// The numbers that no row reaches are spare frames.
// clang-format off
constexpr std::array<LevelPage, 9> kPages{{
    // pack, first level, frame, first transition, return fade; then the instance names
    {1,  1,   4,   8, {{130, "scenetrans63"}},    "level", "scenetrans",    "",               "levels1next", "leveltxt"},
    {1, 16,   5,  38, {{131, "scenetrans64"}},    "level", "scenetrans",    "levels2back",    "levels2next", "leveltxt"},
    {1, 31,   6,  68, {{132, "scenetrans65"}},    "level", "scenetrans",    "levels3back",    "levels3next", "leveltxt"},
    {1, 46,   7,  98, {{133, "scenetrans66"}},    "level", "scenetrans",    "levels4back",    "",            "leveltxt"},
    {2,  1, 137, 138, {{136, "scenetrans67"}},    "l",     "scene2trans",   "",               "levels1next", "level2txt"},
    {2, 16, 171, 173, {{170, "scenetrans68"}},    "l",     "scene2trans",   "levels2back",    "levels2next", "level2txt"},
    {2, 31, 207, 208, {{206, "scenetrans69"}},    "l",     "scenel2_trans", "levels3back",    "levels3next", "level2txt"},
    {2, 46, 244, 245, {{243, "l2_scenetrans69"}}, "l",     "l2_scenetrans", "l2_levels4back", "",            "level2txt"},
    {3,  1, 281, 282, std::nullopt,               "p3_l",  "scene2trans",   "",               "",            "level3txt"},
}};
// clang-format on

}  // namespace

std::span<const LevelPage> levelPages() { return kPages; }

// Throws for a level that no row covers, such as 0, or 61 in pack 1.
const LevelPage& pageOfLevel(int pack, int level) {
  for (const LevelPage& page : kPages) {
    if (page.pack == pack && page.firstLevel <= level && level <= page.lastLevel()) return page;
  }
  throw std::out_of_range("pack " + std::to_string(pack) + " has no level " +
                          std::to_string(level));
}

const LevelPage* pageOfPlayFrame(ScreenFrame frame) {
  for (const LevelPage& page : kPages) {
    const int offset = frame - page.playFrame(page.firstLevel);
    // Play frames alternate with transitions, so they lie at even offsets. The first page's start
    // at 9: frame 37 has offset 28 and matches, while 38 has 29 and is the next page's first
    // transition. Frame 7 would pass the even test with -2, hence the lower bound.
    if (offset >= 0 && offset < 2 * LevelPage::kLevels && offset % 2 == 0) return &page;
  }
  return nullptr;
}

bool isPageFrame(ScreenFrame frame) {
  return std::ranges::find(kPages, frame, &LevelPage::frame) != kPages.end();
}

int nextLevel(const LevelPack& pack, const SavedProgress& progress) {
  // Levels open in order, so 15 solved gives 16. With all 60 solved the sum is 61, and the cap
  // keeps it a level that pageOfLevel() can find.
  return std::min(progress[pack.counter] + 1, pack.size);
}

std::string progressText(const LevelPack& pack, const SavedProgress& progress) {
  return std::to_string(nextLevel(pack, progress)) + '/' + std::to_string(pack.size);
}

}  // namespace vesk
