// The map of the frames from 4 on: nine pages, each with its fifteen levels and its return fade.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shell/LevelPack.h"
#include "shell/ScreenFrame.h"

namespace vesk {

struct LevelPage {
  static constexpr int kLevels = 15;

  // The short fade through which the back button leads from a level to its page.
  struct ReturnFade {
    ScreenFrame frame;
    std::string_view clip;
  };

  int pack;
  int firstLevel;
  ScreenFrame frame;
  ScreenFrame firstTransitionFrame;  // from here on, a transition and a play frame for each level
  std::optional<ReturnFade> returnFade;

  // Instance names. A level's button and its caption share one.
  std::string_view buttonPrefix;
  std::string_view transitionPrefix;
  std::string_view backArrow;  // empty on a pack's first page
  std::string_view nextArrow;  // empty on its last
  std::string_view progressText;

  int lastLevel() const { return firstLevel + kLevels - 1; }
  ScreenFrame transitionFrame(int level) const {
    return firstTransitionFrame + 2 * (level - firstLevel);
  }
  ScreenFrame playFrame(int level) const { return transitionFrame(level) + 1; }
  std::string buttonName(int level) const {
    return std::string(buttonPrefix) + std::to_string(level);
  }
  std::string transitionName(int level) const {
    return std::string(transitionPrefix) + std::to_string(level);
  }
};

// The frame on which a pack's end is shown. Pack 1 has none.
struct PackEnd {
  int pack;
  ScreenFrame frame;
  ScreenFrame leadsTo;
};

inline constexpr PackEnd kEndOfPack2{2, 275, kMenuFrame};
inline constexpr PackEnd kEndOfPack3{3, 312, 281};

std::span<const LevelPage> levelPages();
const LevelPage& pageOfLevel(int pack, int level);

// Null unless the frame is a level's play frame.
const LevelPage* pageOfPlayFrame(ScreenFrame frame);

bool isPageFrame(ScreenFrame frame);

// The first unsolved level, or the last one once all are solved.
int nextLevel(const LevelPack& pack, const SavedProgress& progress);

// The number of the next level to solve over the pack's size, such as "16/60".
std::string progressText(const LevelPack& pack, const SavedProgress& progress);

}  // namespace vesk
