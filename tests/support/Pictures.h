// Reasons about target pictures without drawing them. On white, a coloured square clears one
// channel and any other shape flips all three, so a picture is three XOR masks.
#pragma once

#include <string>
#include <vector>

#include "levels/Figure.h"

namespace vesk {

using Rotations = PerPiece<double>;

// Every arrangement that fits the board and makes exactly the figure's picture, with each piece at
// most three cells beyond the figure. Cells count from the figure's own top left cell.
std::vector<Figure> waysToBuild(const Figure& figure, const Rotations& rotations);

// Equal for two figures if their pictures are the same, turned or mirrored.
std::string pictureSignature(const Figure& figure, const Rotations& rotations);

// Whether a thin outline of piece `a` could as well be taken for one of piece `b`.
bool outlinesAlike(PieceKind a, PieceKind b, const Rotations& rotations);

// The figure on each place of the board on which it fits.
std::vector<Places> everywhereOnTheBoard(const Figure& figure);

}  // namespace vesk
