/*
 * Computes boxes and affine transforms for placing, hit testing and drawing clips.
 */
#include "stage/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vesk {

Rect Rect::around(std::span<const Point> points) {
  // Starts from the first point, since a box at zero would wrongly take in the origin. There must
  // be at least one point.
  Rect box{points.front().x, points.front().y, points.front().x, points.front().y};
  for (const Point p : points) {
    box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
           std::max(box.bottom, p.y)};
  }
  return box;
}

bool Rect::intersects(const Rect& other) const {
  return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
}

Transform Transform::of(Point place, double degrees, double scaleX, double scaleY) {
  const double radians = degrees * std::numbers::pi / 180;
  const double cos = std::cos(radians);
  const double sin = std::sin(radians);
  // With y pointing down, 90 degrees takes (1, 0) to (0, 1), a clockwise turn.
  return {cos * scaleX, sin * scaleX, -sin * scaleY, cos * scaleY, place.x, place.y};
}

Transform Transform::operator*(const Transform& inner) const {
  const Point origin = apply({inner.tx, inner.ty});
  return {.a = a * inner.a + c * inner.b,
          .b = b * inner.a + d * inner.b,
          .c = a * inner.c + c * inner.d,
          .d = b * inner.c + d * inner.d,
          .tx = origin.x,
          .ty = origin.y};
}

Transform Transform::inverse() const {
  const double determinant = a * d - b * c;
  const Transform linear{d / determinant, -b / determinant, -c / determinant, a / determinant};
  // Undoes the move first, then the scale and turn. With scale 2 and tx 10, 3 maps to 16, and back
  // by (16 - 10) / 2.
  return linear * Transform{.tx = -tx, .ty = -ty};
}

// The root of the area's growth: scales 2 and 8 give 4.
double Transform::magnification() const { return std::sqrt(std::abs(a * d - b * c)); }

// Subtracts the nearest multiple of 360, so 270 becomes -90.
double normalizedDegrees(double degrees) { return std::remainder(degrees, 360); }

}  // namespace vesk
