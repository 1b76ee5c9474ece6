/*
 * Identifies the pieces and keys data by them. An enumerator's value serves both as the index into
 * a PerPiece and as the bit number in a PieceSet, so the two agree on what a piece is without any
 * lookup. The order of PieceKind therefore fixes the order of the rows in kPieceInfo, and a new
 * piece also needs a larger kPieceCount and an entry in kPieces.
 */
#pragma once

#include <array>
#include <string_view>

#include "stage/Geometry.h"
#include "stage/Graphic.h"

namespace vesk {

// In their first stacking order, from the bottom up.
enum class PieceKind {
  blue_square,
  purple_square,
  yellow_square,
  black_square,
  black_circle,
  black_triangle,
  black_kare,        // kare: square; the block that is two thirds of one
  black_dikdortgen,  // dikdortgen: rectangle; the bar
  sekil_arti,        // the plus
};

inline constexpr size_t kPieceCount = 9;

inline constexpr std::array<PieceKind, kPieceCount> kPieces{
    PieceKind::blue_square,  PieceKind::purple_square,    PieceKind::yellow_square,
    PieceKind::black_square, PieceKind::black_circle,     PieceKind::black_triangle,
    PieceKind::black_kare,   PieceKind::black_dikdortgen, PieceKind::sekil_arti};

// One value for each piece.
template <typename T>
struct PerPiece {
  // Value-initialised, so numbers start at zero and pointers at null.
  std::array<T, kPieceCount> values{};

  // The index is not checked: the kind must be one of the enumerators.
  constexpr T& operator[](PieceKind kind) { return values[static_cast<size_t>(kind)]; }
  constexpr const T& operator[](PieceKind kind) const { return values[static_cast<size_t>(kind)]; }
  bool operator==(const PerPiece&) const = default;
};

// Where the pieces' registration points stand on the stage.
using Places = PerPiece<Point>;

// Written as `blue_square | black_circle`.
class PieceSet {
 public:
  constexpr PieceSet() = default;
  // One piece is a set of one.
  constexpr PieceSet(PieceKind kind) : bits_(1U << static_cast<unsigned>(kind)) {}

  constexpr bool contains(PieceKind kind) const { return (bits_ & PieceSet(kind).bits_) != 0; }
  constexpr PieceSet with(PieceSet more) const { return PieceSet(bits_ | more.bits_); }
  // The complement also sets the bits beyond the ninth, but the & clears them again, so equal sets
  // keep equal bits.
  constexpr PieceSet without(PieceSet fewer) const { return PieceSet(bits_ & ~fewer.bits_); }
  // Nine pieces give 512 - 1 = 511, the nine lowest bits.
  static constexpr PieceSet all() { return PieceSet((1U << kPieceCount) - 1); }

  bool operator==(const PieceSet&) const = default;

 private:
  constexpr explicit PieceSet(unsigned bits) : bits_(bits) {}

  unsigned bits_ = 0;
};

constexpr PieceSet operator|(PieceSet a, PieceSet b) { return a.with(b); }
constexpr PieceSet operator|(PieceKind a, PieceKind b) { return PieceSet(a).with(b); }

// Bits 0, 1 and 2, which make 7. The first | yields a PieceSet, and the second turns yellow_square
// into one.
inline constexpr PieceSet kColouredSquares =
    PieceKind::blue_square | PieceKind::purple_square | PieceKind::yellow_square;

struct PieceInfo {
  std::string_view name;
  std::string_view libraryName;
  std::string_view hitChild;
  Blend blend;
  Point home;
};

// The rows are matched to the pieces by position alone. Most homes are also snap points of the
// grid, such as {377, 420} at column 7, row 0; purple_square and black_circle, at x 237, stand
// halfway between columns 3 and 4.
inline constexpr PerPiece<PieceInfo> kPieceInfo{{{
    {"blue_square", "Blue_square", "blue_hit", Blend::Subtract, {97, 420}},
    {"purple_square", "Purple_square", "purple_hit", Blend::Subtract, {237, 580}},
    {"yellow_square", "Yellow_square", "yellow_hit", Blend::Subtract, {377, 420}},
    {"black_square", "Black_square", "blacks_hit", Blend::Invert, {97, 580}},
    {"black_circle", "Black_circle", "blackc_hit", Blend::Invert, {237, 420}},
    {"black_triangle", "Black_triangle", "black_hit", Blend::Invert, {377, 580}},
    {"black_kare", "Black_kare", "blackk_hit", Blend::Invert, {257, 700}},
    {"black_dikdortgen", "Black_dikdortgen", "blackd_hit", Blend::Invert, {97, 700}},
    {"sekil_arti", "Sekil_arti", "arti_hit", Blend::Invert, {377, 700}},
}}};

}  // namespace vesk
