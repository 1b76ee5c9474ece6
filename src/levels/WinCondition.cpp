/*
 * Turns solved figures into wanted distances and checks a drop against them. accept() measures a
 * figure and stores one alternative; holds() passes when one stored alternative matches, its
 * optional comparison included. Distances are compared with == and no tolerance, so both sides
 * must come out of the same arithmetic.
 */
#include "levels/WinCondition.h"

#include <algorithm>

namespace vesk {

bool Comparison::holds(const Places& places) const {
  constexpr Point kTwoDiagonalSteps{2 * kCellPitch, 2 * kCellPitch};
  const Point a = places[first];
  const Point b = places[second];
  switch (kind) {
    case Kind::LeftOf:
      return a.x < b.x;
    case Kind::OtherColumnThan:
      return a.x != b.x;
    case Kind::OtherRowThan:
      return a.y != b.y;
    case Kind::OnFallingDiagonalWith:
      // Both differences are tried, so it does not matter which piece is named first. One or three
      // steps apart fails.
      return (a - b == kTwoDiagonalSteps || b - a == kTwoDiagonalSteps) &&
             BoardGrid::isSnapPoint(a) && BoardGrid::isSnapPoint(b);
  }
  return false;
}

void WinCondition::accept(const Figure& figure, const std::vector<int>& tested,
                          std::optional<Comparison> comparison) {
  // Measured as a drop measures, so the values agree to the last bit.
  DistanceTable measured;
  measured.recompute(figure.places());
  Alternative& alternative = alternatives_.emplace_back(Alternative{.comparison = comparison});
  for (const int distance : tested) alternative.terms.push_back({distance, measured[distance]});
}

bool WinCondition::holds(const DistanceTable& distances, const Places& places) const {
  const auto termHolds = [&](const Term& term) { return distances[term.distance] == term.value; };
  return std::ranges::any_of(alternatives_, [&](const Alternative& alternative) {
    // An alternative without terms rests on its comparison alone, but with no alternatives at all
    // the condition never holds.
    return std::ranges::all_of(alternative.terms, termHolds) &&
           (!alternative.comparison || alternative.comparison->holds(places));
  });
}

}  // namespace vesk
