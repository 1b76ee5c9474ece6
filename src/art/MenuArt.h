// The splash, the main menu and the leaderboard's panels. None of them lies under the dark
// overlay, so each is drawn to stand on black and on white as it is.
#pragma once

#include <optional>

#include "art/Kit.h"

namespace vesk::art {

// The frames of `infoButton` on which its panel stands still.
inline constexpr int kInfoClosedFrame = 1;
inline constexpr int kInfoOpenFrame = 12;

// The size to which the play button `giris` grows in the menu's intro.
inline constexpr double kPlayButtonScale = 0.8;

Clips splash();

// Also `girisArea`, which takes the play button's touches while it is still growing.
Clips mainMenu();

// `f3`: hides the moment in which the dark theme swaps its background.
ClipPtr darkCover();

// Covers the stage and takes every touch.
ClipPtr leaderboardPanel(std::optional<int> bestScore);
ClipPtr signedInNotice();

}  // namespace vesk::art
