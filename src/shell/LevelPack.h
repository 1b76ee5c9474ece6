#pragma once

#include <array>
#include <string_view>

#include "shell/SavedProgress.h"

namespace vesk {

struct LevelPack {
  int number;
  std::string_view title;
  int size;
  SavedKey counter;  // how many of its levels are solved; they open one after another
  int scoreWeight;   // points for each solved level
};

inline constexpr std::array<LevelPack, 3> kLevelPacks{{
    {1, "Shapes", 60, SavedKey::levelcount, 20},
    {2, "Crossings", 60, SavedKey::level2count, 30},
    {3, "Angles", 15, SavedKey::level3count, 40},
}};

constexpr const LevelPack& levelPack(int number) { return kLevelPacks.at(number - 1); }

// What solving every level is worth.
inline constexpr int kHighestScore = [] {
  int score = 0;
  for (const LevelPack& pack : kLevelPacks) score += pack.size * pack.scoreWeight;
  return score;
}();

}  // namespace vesk
