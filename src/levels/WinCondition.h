#pragma once

#include <optional>
#include <vector>

#include "board/DistanceTable.h"
#include "levels/Figure.h"

namespace vesk {

// Distances cannot tell a figure from its mirror image or its quarter turn. A comparison can.
struct Comparison {
  enum class Kind {
    LeftOf,
    OtherColumnThan,
    OtherRowThan,
    // Both stand on cells, two steps apart along the diagonal from top left to bottom right.
    OnFallingDiagonalWith,
  };

  PieceKind first;
  Kind kind;
  PieceKind second;

  bool holds(const Places& places) const;
};

// A level is solved when all terms of one of its alternatives hold.
class WinCondition {
 public:
  struct Term {
    int distance;  // its number in the table
    double value;
  };

  struct Alternative {
    std::vector<Term> terms;
    std::optional<Comparison> comparison;
  };

  // Adds an alternative that asks for the `tested` distances to be those of the figure.
  void accept(const Figure& figure, const std::vector<int>& tested,
              std::optional<Comparison> comparison);

  // The distances are those of the last drop, the places the pieces' present ones.
  bool holds(const DistanceTable& distances, const Places& places) const;

  const std::vector<Alternative>& alternatives() const { return alternatives_; }

 private:
  std::vector<Alternative> alternatives_;
};

}  // namespace vesk
