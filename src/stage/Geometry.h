// Plane geometry. Lengths are stage pixels, y points down and positive angles turn clockwise.
#pragma once

#include <span>

namespace vesk {

struct Point {
  double x = 0;
  double y = 0;

  bool operator==(const Point&) const = default;
  Point operator+(Point other) const { return {x + other.x, y + other.y}; }
  Point operator-(Point other) const { return {x - other.x, y - other.y}; }
  Point operator*(double factor) const { return {x * factor, y * factor}; }
};

// Positive when `b` points clockwise of `a`.
inline double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }

struct Rect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  // The smallest box around one or more points.
  static Rect around(std::span<const Point> points);

  double width() const { return right - left; }
  double height() const { return bottom - top; }
  Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }

  // Boxes that only share an edge do not intersect.
  bool intersects(const Rect& other) const;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Transform {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double tx = 0;
  double ty = 0;

  // Scales, then turns, then moves to `place`.
  static Transform of(Point place, double degrees, double scaleX, double scaleY);

  bool operator==(const Transform&) const = default;
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  // The transform that applies `inner` first and this one after it.
  Transform operator*(const Transform& inner) const;

  // Both are meaningless for a transform that flattens the plane.
  Transform inverse() const;
  double magnification() const;
  bool flattens() const { return a * d - b * c == 0; }
};

// The same angle within -180..180.
double normalizedDegrees(double degrees);

}  // namespace vesk
