#pragma once

#include <memory>
#include <vector>

#include "stage/Geometry.h"

namespace vesk {

class Shape;
using ShapePtr = std::shared_ptr<const Shape>;

// A polygon to fill or to touch. It never changes, so any number of clips can share one.
class Shape {
 public:
  // The corners run clockwise and the sides do not cross.
  explicit Shape(std::vector<Point> outline);

  static ShapePtr polygon(std::vector<Point> outline);
  static ShapePtr rectangle(const Rect& box);

  // These are centred on the origin.
  static ShapePtr rectangle(double width, double height);
  static ShapePtr roundedRectangle(double width, double height, double radius);
  static ShapePtr disc(double diameter);

  const std::vector<Point>& outline() const { return outline_; }

  // Three indices into outline() for each triangle of the filling.
  const std::vector<int>& triangles() const { return triangles_; }

  bool contains(Point point) const;
  Rect bounds(const Transform& transform = {}) const;

 private:
  std::vector<Point> outline_;
  std::vector<int> triangles_;
};

}  // namespace vesk
