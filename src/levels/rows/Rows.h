// The levels, one table for each page, and the words that the tables share.
#pragma once

#include <vector>

#include "levels/LevelRow.h"

namespace vesk::rows {

using Table = std::vector<LevelRow>;

Table pack1Page1();
Table pack1Page2();
Table pack1Page3();
Table pack1Page4();
Table pack2Page1();
Table pack2Page2();
Table pack2Page3();
Table pack2Page4();
Table pack3Page1();

using enum PieceKind;
using enum Comparison::Kind;

inline constexpr PieceSet kFourSquares = kColouredSquares | black_square;
inline constexpr PieceSet kSixPieces = kFourSquares | black_circle | black_triangle;
inline constexpr PieceSet kAllButPlus = PieceSet::all().without(sekil_arti);

// From level 16 of pack 1 on, the six pieces glow in one order; any others join the last of them.
inline std::vector<GlowPulse> glowOfSixAnd(std::initializer_list<PieceKind> others) {
  std::vector<GlowPulse> pulses{{purple_square, 300ms}, {blue_square, 600ms},
                                {yellow_square, 800ms}, {black_circle, 1000ms},
                                {black_square, 1300ms}, {black_triangle, 1600ms}};
  for (const PieceKind piece : others) pulses.push_back({piece, 1600ms});
  return pulses;
}

}  // namespace vesk::rows
