/*
 * Turns shapes, halos and boxes into indexed triangles in display pixels. A filling keeps the
 * shape's own triangles and moves its corners. A halo sends spokes out from the corners, sets
 * vertices along them that fade towards the rim, and joins neighbouring spokes into a closed band.
 * No state is kept between calls.
 */
#include "host/Mesh.h"

#include <cmath>

namespace vesk {
namespace {

SDL_Vertex vertex(Point place, SDL_Color colour, SDL_FPoint inTexture = {}) {
  return {{static_cast<float>(place.x), static_cast<float>(place.y)}, colour, inTexture};
}

Point unit(Point p) { return p * (1 / std::hypot(p.x, p.y)); }

// Points outward when the corners run clockwise on the display, where y grows downwards: an edge
// from (0, 0) to (1, 0) gives (0, -1), which is up.
Point outwardNormal(Point from, Point to) { return unit({to.y - from.y, from.x - to.x}); }

// A line from a corner of a shape to the rim of its halo.
struct Spoke {
  Point foot;
  Point direction;
};

// The halo goes round a sharp corner, and meets itself in a mitre at any other.
std::vector<Spoke> spokesAround(const std::vector<Point>& corners) {
  constexpr double kSharp = 0.9;  // cosine of the turn
  std::vector<Spoke> spokes;
  const size_t count = corners.size();
  for (size_t i = 0; i < count; ++i) {
    const Point corner = corners[i];
    const Point before = outwardNormal(corners[(i + count - 1) % count], corner);
    const Point after = outwardNormal(corner, corners[(i + 1) % count]);
    const double cosine = before.x * after.x + before.y * after.y;
    if (cross(before, after) > 0 && cosine < kSharp) {
      // At a right angle these shares turn the spoke by about 0, 28, 62 and 90 degrees, close to
      // even steps, so the rim looks round.
      for (const double share : {0.0, 0.35, 0.65, 1.0}) {
        spokes.push_back({corner, unit(before * (1 - share) + after * share)});
      }
    } else {
      // Scaled so that the rim keeps a distance of 1 from both edges: the normals (0, -1) and (1,
      // 0) have cosine 0 and give (1, -1).
      spokes.push_back({corner, (before + after) * (1 / (1 + cosine))});
    }
  }
  return spokes;
}

}  // namespace

SDL_Color dimmed(SDL_Color colour, double factor) {
  const auto times = [factor](Uint8 level) {
    return static_cast<Uint8>(std::lround(level * factor));
  };
  return {times(colour.r), times(colour.g), times(colour.b), times(colour.a)};
}

Mesh Mesh::filling(const Shape& shape, const Transform& toPixels, SDL_Color colour) {
  Mesh mesh{.indices = shape.triangles()};
  // The indices count along the outline, so the vertices must keep its order.
  for (const Point corner : shape.outline()) {
    mesh.vertices.push_back(vertex(toPixels.apply(corner), colour));
  }
  return mesh;
}

Mesh Mesh::halo(const Halo& halo, const Transform& toPixels, SDL_Color colour) {
  // The shape may be turned, but the halo's reach stays level and upright.
  std::vector<Point> corners = halo.shape->outline();
  for (Point& corner : corners) corner = toPixels.apply(corner);
  const Point reach = halo.reach * toPixels.magnification();
  const std::vector<Spoke> spokes = spokesAround(corners);

  Mesh mesh;
  for (const auto& [foot, direction] : spokes) {
    for (int band = 0; band <= halo.bands; ++band) {
      const double out = static_cast<double>(band) / halo.bands;
      const Point place = foot + Point{direction.x * reach.x, direction.y * reach.y} * out;
      mesh.vertices.push_back(vertex(place, dimmed(colour, (1 - out) * (1 - out))));
    }
  }

  const int perSpoke = halo.bands + 1;
  const int total = static_cast<int>(mesh.vertices.size());
  for (int inner = 0; inner < total; ++inner) {
    // The rim has nothing further out to join. With 2 bands, vertices 2, 5 and 8 are skipped, and
    // vertex 0 makes the triangles 0, 1, 4 and 0, 4, 3. The remainder below joins the last spoke
    // to the first.
    if (inner % perSpoke == halo.bands) continue;
    const int next = (inner + perSpoke) % total;
    mesh.indices.insert(mesh.indices.end(), {inner, inner + 1, next + 1, inner, next + 1, next});
  }
  return mesh;
}

Mesh Mesh::quad(const Rect& box, SDL_Color colour) {
  return {
      {vertex({box.left, box.top}, colour, {0, 0}), vertex({box.right, box.top}, colour, {1, 0}),
       vertex({box.right, box.bottom}, colour, {1, 1}),
       vertex({box.left, box.bottom}, colour, {0, 1})},
      {0, 1, 2, 0, 2, 3}};
}

}  // namespace vesk
