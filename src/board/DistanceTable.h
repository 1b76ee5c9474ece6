#pragma once

#include <array>

#include "board/PieceKind.h"

namespace vesk {

// The distances d1 to d31 between fixed pairs of pieces, in stage pixels, as of the last drop.
// Before the first drop they are not-a-number, which equals nothing.
class DistanceTable {
 public:
  static constexpr int kCount = 31;

  struct Pair {
    PieceKind first;
    PieceKind second;
  };

  // Distances are numbered from 1.
  static Pair pairOf(int number);
  double operator[](int number) const { return distances_.at(number - 1); }

  DistanceTable();

  // Cuts each place to whole pixels, towards zero, and measures all pairs.
  void recompute(const Places& places);

  // Every level tests d1, and no two cells are 10 or 1 apart: after either of these nothing
  // passes until the next drop.
  void markNotReady() { distances_.front() = 10; }
  void markSolved() { distances_.front() = 1; }

 private:
  std::array<double, kCount> distances_{};
};

}  // namespace vesk
