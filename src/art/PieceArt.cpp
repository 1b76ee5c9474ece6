/*
 * Makes every coloured or black shape from one table keyed by library name, so a piece on the
 * board and the same shape in a picture always agree in size and colour. piece() adds what
 * dragging needs, while picture() arranges several shapes and draws their outlines over them.
 * Colours are meant for Difference blending, so a fill states what it takes from the white beneath
 * it.
 */
#include "art/PieceArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "art/Kit.h"

namespace vesk::art {
namespace {

// So small that it meets just one marker at any rotation, unless it lies right on a border.
constexpr double kHitChildSize = 0.01;

// A coloured square's own colour is what it takes away from white. The other shapes take all.
ClipPtr pieceFill(std::string_view libraryName) {
  // On white, 0xFF0000 leaves 0x00FFFF, and 0x00FF00 on top of that leaves 0x0000FF. The default,
  // white, inverts whatever lies below, turning 0x00FFFF into 0xFF0000.
  struct Look {
    ShapePtr shape;
    Rgb colour = kWhite;
  };
  // The four squares share this one shape. The shapes are not all centred on their registration
  // point: `Black_kare` runs from x -60 to 20, so its middle lies at -20.
  static const ShapePtr square = Shape::rectangle(120, 120);
  // clang-format off
  static const std::map<std::string_view, Look> looks{
      {"Blue_square", {square, 0xFF0000}},
      {"Purple_square", {square, 0x00FF00}},
      {"Yellow_square", {square, 0x0000FF}},
      {"Black_square", {square}},
      {"Black_circle", {Shape::disc(120)}},
      {"Black_triangle", {Shape::polygon({{0, -60}, {60, 60}, {-60, 60}})}},
      {"Black_kare", {Shape::rectangle({-60, -60, 20, 60})}},
      {"Black_dikdortgen", {Shape::rectangle(40, 120)}},
      {"Sekil_arti", {Shape::polygon({{-20, -60}, { 20, -60}, { 20, -20}, { 60, -20},
                                      { 60,  20}, { 20,  20}, { 20,  60}, {-20,  60},
                                      {-20,  20}, {-60,  20}, {-60, -20}, {-20, -20}})}},
  };
  // clang-format on
  const Look& look = looks.at(libraryName);
  // A name that is not in the table makes `at` throw.
  return fill(look.shape, look.colour);
}

// A line along each side of a piece.
ClipPtr stroke(const Clip& piece, double width, Rgb colour) {
  const std::vector<Point>& corners = std::get<Fill>(piece.graphic).shape->outline();
  // Normal blending keeps the line's colour as given. Place and rotation are copied, so the piece
  // must already have its final ones.
  ClipPtr lines = at(piece.place, blended(Blend::Normal, group("outline")));
  lines->rotation = piece.rotation;
  // Starting from the last corner closes the ring. Each side is lengthened by half the width at
  // both ends to fill the corners: from (-60, -60) to (60, -60) at width 4, the bar covers (-62,
  // -62) to (62, -58). Neighbouring corners must differ, or the length divided by is zero.
  Point from = corners.back();
  for (const Point to : corners) {
    const Point side = to - from;
    const Point along = side * (width / 2 / std::hypot(side.x, side.y));
    const Point out{along.y, -along.x};
    const Point start = from - along;
    const Point end = to + along;
    lines->addChild(fill(Shape::polygon({start + out, end + out, end - out, start - out}), colour));
    from = to;
  }
  return lines;
}

// Grey. The four squares have one shape, so a coloured one also gets a thread of its own colour.
ClipPtr outlineOf(const Clip& piece) {
  if (piece.colour == kWhite) return stroke(piece, 4, kMidGrey);
  // The thread has the colour the square shows on white, such as 0x00FFFF for 0xFF0000. Being half
  // as wide, it leaves 2 px of grey on either side.
  return group("outline", {stroke(piece, 8, kMidGrey), stroke(piece, 4, kWhite - piece.colour)});
}

}  // namespace

ClipPtr piece(std::string_view libraryName, std::string_view hitChildName) {
  ClipPtr clip = pieceFill(libraryName);
  // Touches count on the drawn shape itself and not on the box around it. The hit child takes
  // none, so it cannot catch a touch meant for the piece.
  clip->area = std::get<Fill>(clip->graphic).shape;
  Clip& hit = clip->addChild(group(std::string(hitChildName)));
  hit.area = Shape::rectangle(kHitChildSize, kHitChildSize);
  hit.takesTouches = false;
  return clip;
}

ClipPtr picture(const std::vector<PictureElement>& elements, double scale) {
  std::vector<Point> places(elements.size());
  std::ranges::transform(elements, places.begin(), &PictureElement::place);
  // For the third emblem the points (-24, 0), (24, 0) and (0, 24) give (0, 12), so every element
  // moves up by 12.
  const Point middle = Rect::around(places).centre();

  ClipPtr clip = scaled(scale, group("picture"));
  // Kept back until all shapes are in, because a later shape would otherwise blend over the
  // outline of an earlier one.
  Clips outlines;
  for (const PictureElement& element : elements) {
    Clip& shape = clip->addChild(at(element.place - middle, pieceFill(element.libraryName)));
    shape.blend = element.blend;
    shape.rotation = element.rotation;
    if (element.outlined) outlines.push_back(outlineOf(shape));
  }
  for (const ClipPtr& outline : outlines) clip->addChild(outline);
  return clip;
}

ClipPtr emblem(int pack, double scale) {
  // Packs count from 1. A pack outside 1 to 3 makes `at` throw, 0 included, since -1 becomes a
  // huge index.
  const std::array<std::vector<PictureElement>, 3> emblems{{
      {{.libraryName = "Blue_square", .place = {-40, -40}},
       {.libraryName = "Yellow_square", .place = {40, 40}},
       {.libraryName = "Black_circle"}},
      {{.libraryName = "Purple_square", .place = {40, -40}},
       {.libraryName = "Yellow_square", .place = {-40, 40}},
       {.libraryName = "Sekil_arti"}},
      {{.libraryName = "Blue_square", .place = {-24, 0}, .rotation = -30},
       {.libraryName = "Purple_square", .place = {24, 0}, .rotation = 30},
       {.libraryName = "Black_triangle", .place = {0, 24}}},
  }};
  return picture(emblems.at(pack - 1), scale);
}

}  // namespace vesk::art
