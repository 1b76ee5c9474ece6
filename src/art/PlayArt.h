// What is seen around the pieces while a level is played.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "art/Kit.h"
#include "art/PieceArt.h"

namespace vesk::art {

// The drawn board: ten cells each way, on whose lines upright pieces end.
inline constexpr Rect kLattice{37, 360, 437, 760};

ClipPtr grid();
ClipPtr border();

// A text field that the play frames keep transparent.
ClipPtr leveltext();

// The level's title and, at half size, the picture to build.
ClipPtr caption(std::string name, std::string_view packTitle, int level,
                const std::vector<PictureElement>& target);

// Shows a drag, over and over. It takes no touches.
ClipPtr hand();

// The side panels `c1` and `c2`. They can be opened on any screen, so they bring their own ink.
ClipPtr mixingPanel();
ClipPtr invertingPanel();

}  // namespace vesk::art
