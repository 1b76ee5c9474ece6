#include "board/DistanceTable.h"

#include <cmath>
#include <limits>

namespace vesk {
namespace {

using enum PieceKind;

constexpr std::array<DistanceTable::Pair, DistanceTable::kCount> kPairs{{
    {yellow_square, purple_square},      // d1
    {yellow_square, blue_square},        // d2
    {yellow_square, black_triangle},     // d3
    {yellow_square, black_square},       // d4
    {yellow_square, black_circle},       // d5
    {yellow_square, black_kare},         // d6
    {yellow_square, black_dikdortgen},   // d7
    {purple_square, blue_square},        // d8
    {purple_square, black_circle},       // d9
    {purple_square, black_square},       // d10
    {black_circle, blue_square},         // d11
    {blue_square, black_square},         // d12
    {purple_square, black_kare},         // d13
    {purple_square, black_dikdortgen},   // d14
    {blue_square, black_kare},           // d15
    {blue_square, black_dikdortgen},     // d16
    {black_kare, black_dikdortgen},      // d17
    {purple_square, black_triangle},     // d18
    {blue_square, black_triangle},       // d19
    {black_dikdortgen, black_triangle},  // d20
    {black_kare, black_triangle},        // d21
    {black_square, black_triangle},      // d22
    {black_square, black_circle},        // d23
    {black_triangle, black_circle},      // d24
    {sekil_arti, purple_square},         // d25
    {sekil_arti, yellow_square},         // d26
    {sekil_arti, blue_square},           // d27
    {sekil_arti, black_triangle},        // d28
    {sekil_arti, black_kare},            // d29
    {sekil_arti, black_dikdortgen},      // d30
    {sekil_arti, black_circle},          // d31
}};

}  // namespace

DistanceTable::Pair DistanceTable::pairOf(int number) { return kPairs.at(number - 1); }

DistanceTable::DistanceTable() { distances_.fill(std::numeric_limits<double>::quiet_NaN()); }

void DistanceTable::recompute(const Places& places) {
  for (size_t i = 0; i < kPairs.size(); ++i) {
    const Point first = places[kPairs[i].first];
    const Point second = places[kPairs[i].second];
    const double dx = std::trunc(first.x) - std::trunc(second.x);
    const double dy = std::trunc(first.y) - std::trunc(second.y);
    // The root of the exact sum: hypot() may differ in the last bit, and levels compare exactly.
    distances_[i] = std::sqrt(dx * dx + dy * dy);
  }
}

}  // namespace vesk
