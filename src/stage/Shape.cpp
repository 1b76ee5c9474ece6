/*
 * Turns simple figures into polygons and tells which points they cover and how far they reach.
 * Each factory works out corners and ends in polygon(), and the constructor cuts the outline into
 * triangles once. The clockwise order matters to the cutting, which takes a turn the other way for
 * a dent.
 */
#include "stage/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace vesk {
namespace {

// With 64 sides a piece's disc strays less than a fifth of a pixel on a 1080-pixel-wide display.
constexpr int kDiscSides = 64;
// For each quarter circle, so a rounded rectangle has 4 * 9 = 36 corners.
constexpr int kCornerSides = 8;

Point onCircle(double radius, double turns) {
  const double angle = 2 * std::numbers::pi * turns;
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

bool inTriangle(Point p, Point a, Point b, Point c) {
  return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

// Cuts off one corner after another. Skipping a corner after each cut leaves a few large triangles
// in the middle, which fill faster than a fan of slivers.
std::vector<int> triangulate(const std::vector<Point>& outline) {
  std::vector<int> left(outline.size());
  std::iota(left.begin(), left.end(), 0);
  std::vector<int> triangles;
  size_t at = 0;
  // A cut resets the count of refusals, so the loop ends once a whole round finds nothing to cut.
  // A square gives 0 1 2, then 2 3 0; n corners give n - 2 triangles.
  for (size_t refused = 0; left.size() >= 3 && refused < left.size(); at = (at + 1) % left.size()) {
    const size_t middle = (at + 1) % left.size();
    const int a = left[at];
    const int b = left[middle];
    const int c = left[(at + 2) % left.size()];
    const auto inTheWay = [&](int i) {
      return i != a && i != b && i != c &&
             inTriangle(outline[i], outline[a], outline[b], outline[c]);
    };
    // A dent or a straight corner has nothing to cut off, and a triangle with another remaining
    // corner in it would reach outside the outline.
    if (cross(outline[b] - outline[a], outline[c] - outline[b]) <= 0 ||
        std::ranges::any_of(left, inTheWay)) {
      ++refused;
      continue;
    }
    triangles.insert(triangles.end(), {a, b, c});
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(middle));
    refused = 0;
  }
  return triangles;
}

}  // namespace

// outline_ is declared before triangles_, so it is filled by the time triangulate() reads it.
Shape::Shape(std::vector<Point> outline)
    : outline_(std::move(outline)), triangles_(triangulate(outline_)) {}

ShapePtr Shape::polygon(std::vector<Point> outline) {
  return std::make_shared<const Shape>(std::move(outline));
}

ShapePtr Shape::rectangle(const Rect& box) {
  return polygon(
      {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}});
}

ShapePtr Shape::rectangle(double width, double height) {
  return rectangle({-width / 2, -height / 2, width / 2, height / 2});
}

ShapePtr Shape::roundedRectangle(double width, double height, double radius) {
  const double x = width / 2 - radius;
  const double y = height / 2 - radius;
  std::vector<Point> outline;
  double turns = 0;
  for (const Point centre : {Point{x, y}, Point{-x, y}, Point{-x, -y}, Point{x, -y}}) {
    // Both ends of the arc are included; the straight sides are the gaps between one arc and the
    // next.
    for (int i = 0; i <= kCornerSides; ++i) {
      outline.push_back(centre + onCircle(radius, turns + 0.25 * i / kCornerSides));
    }
    turns += 0.25;
  }
  return polygon(std::move(outline));
}

ShapePtr Shape::disc(double diameter) {
  std::vector<Point> outline(kDiscSides);
  for (int i = 0; i < kDiscSides; ++i) outline[i] = onCircle(diameter / 2, 1.0 * i / kDiscSides);
  return polygon(std::move(outline));
}

// Counts the sides that a ray to the right crosses; an odd count means inside. The outline must
// not be empty.
bool Shape::contains(Point point) const {
  bool inside = false;
  Point from = outline_.back();
  for (const Point to : outline_) {
    // Treating a corner level with the point as above it keeps the count right there, and level
    // sides drop out before they could divide by zero.
    if ((from.y > point.y) != (to.y > point.y) &&
        point.x < from.x + (to.x - from.x) * (point.y - from.y) / (to.y - from.y)) {
      inside = !inside;
    }
    from = to;
  }
  return inside;
}

Rect Shape::bounds(const Transform& transform) const {
  std::vector<Point> corners = outline_;
  for (Point& corner : corners) corner = transform.apply(corner);
  return Rect::around(corners);
}

}  // namespace vesk
