/*
 * Draws the board, the level's caption, the hand that demonstrates a drag, and the two side
 * panels. Grid and border both take their measures from the lattice rectangle, so they move
 * together when it changes. The caption and the hand use stage coordinates inside groups left at
 * the origin, while the side panels are drawn around their own origin and get no place here.
 */
#include "art/PlayArt.h"

#include <algorithm>

namespace vesk::art {
namespace {

constexpr double kCell = 40;

// A line along a row or a column, with square ends.
ClipPtr rule(Point from, Point to, double width, Rgb colour) {
  // Half the width is added on every side, the ends included, so two rules that share an end point
  // fill the corner between them.
  const double half = width / 2;
  return fill(Shape::rectangle({from.x - half, from.y - half, to.x + half, to.y + half}), colour);
}

// On a card and in round shapes, so that nobody takes it for a picture to build.
ClipPtr sidePanel(std::string name, double width, double height, const Clips& figure,
                  std::string label) {
  const ShapePtr card = Shape::roundedRectangle(width, height, 12);
  // The figure is raised by 10 to make room for the label, whose centre lies 13 above the card's
  // lower edge.
  const Clips look{faded(0.07, inked(fill(card, kBlack))), at({0, -10}, group("figure", figure)),
                   at({0, height / 2 - 13}, inked(text({std::move(label), 13, Weight::Bold})))};
  return touchable(card, group(std::move(name), look));
}

// A spot of the colour that is left when `subtracted` is taken from white.
ClipPtr spot(Point place, double diameter, Rgb subtracted) {
  return at(place, blended(Blend::Difference, fill(Shape::disc(diameter), subtracted)));
}

}  // namespace

ClipPtr grid() {
  constexpr Point kPlace{241, 527};
  // The lattice as seen from the clip's place: x -196 to 196, y -167 to 233. The place is not the
  // lattice's middle, so these bounds are uneven vertically.
  const Rect box{kLattice.left - kPlace.x, kLattice.top - kPlace.y, kLattice.right - kPlace.x,
                 kLattice.bottom - kPlace.y};
  ClipPtr clip = at(kPlace, touchable(Shape::rectangle(box), group("grid")));
  // Nine lines each way, as 10 * 40 is not below 400, and the outer edges are left to border().
  // One counter serves both directions because the lattice is square.
  for (int line = 1; line * kCell < box.width(); ++line) {
    const double x = box.left + line * kCell;
    const double y = box.top + line * kCell;
    clip->addChild(faded(0.11, rule({x, box.top}, {x, box.bottom}, 1, kBlack)));
    clip->addChild(faded(0.11, rule({box.left, y}, {box.right, y}, 1, kBlack)));
  }
  return clip;
}

ClipPtr border() {
  // Just outside the lattice, so that it does not show through the pieces that stand at the edge.
  const auto [left, top, right, bottom] =
      Rect{kLattice.left - 1, kLattice.top - 1, kLattice.right + 1, kLattice.bottom + 1};
  // With width 2 the top rule covers y 358 to 360 and so ends exactly where the lattice begins.
  return group("border", {rule({left, top}, {right, top}, 2, kFaintInk),
                          rule({left, bottom}, {right, bottom}, 2, kFaintInk),
                          rule({left, top}, {left, bottom}, 2, kFaintInk),
                          rule({right, top}, {right, bottom}, 2, kFaintInk)});
}

ClipPtr leveltext() { return at({kMiddle, 345}, named("leveltext", text({"", 16}))); }

ClipPtr caption(std::string name, std::string_view packTitle, int level,
                const std::vector<PictureElement>& target) {
  return group(std::move(name),
               {at({kMiddle, 38}, text({std::string(packTitle), 15, Weight::Bold}, kQuietInk)),
                at({kMiddle, 68}, text({"Level " + std::to_string(level), 28, Weight::Bold})),
                at({kMiddle, 225}, picture(target, 0.5))});
}

ClipPtr hand() {
  constexpr int kFrames = 150;
  // Static, so that the frame function can use both points without capturing them.
  static constexpr Point kFrom{97, 420};
  static constexpr Point kTo{197, 500};
  constexpr Point kFingertipToCentre{6, 28};
  const ClipPtr pointer = group("pointer", {faded(0.18, fill(Shape::disc(40), kBlack)),
                                            at(kFingertipToCentre, icon("Hand", 72, kWhite)),
                                            at(kFingertipToCentre, icon("Hand_outline", 72))});
  ClipPtr clip = group("hand", {pointer});
  // Moves and fades the inner pointer and leaves the outer clip alone, so when Board::surukle()
  // hides `hand`, the running timeline does not bring it back.
  clip->timeline.define(kFrames, [pointer](int frame) {
    const double t = static_cast<double>(frame) / kFrames;
    // The pointer rests for the first quarter, travels until t = 0.7, then rests again. Frame 75
    // gives 0.25 / 0.45 = 0.56, smoothed to 0.58, which is about (155, 467). The smoothing makes
    // it start and stop gently.
    const double travelled = std::clamp((t - 0.25) / 0.45, 0.0, 1.0);
    const double smoothed = travelled * travelled * (3 - 2 * travelled);
    pointer->place = kFrom + (kTo - kFrom) * smoothed;
    // Full strength from an eighth of the run until an eighth before its end. It reaches 0 on the
    // last frame, which hides the jump back to the start.
    pointer->alpha = 8 * std::min(t, 1 - t);
  });
  clip->timeline.play();
  return clip;
}

ClipPtr mixingPanel() {
  // Centres about 20 apart with a diameter of 36 make all three overlap in the middle, where
  // nothing is left of white.
  const Clips figure{spot({-10, -8}, 36, 0xFF0000), spot({10, -8}, 36, 0x00FF00),
                     spot({0, 9}, 36, 0x0000FF)};
  return sidePanel("c1", 90, 85, figure, "Colours mix");
}

ClipPtr invertingPanel() {
  // At 27 apart the spots of 25 do not touch. The bar starts at the height of their centres, so
  // just their lower halves lie under it.
  const Clips figure{spot({-27, 0}, 25, 0xFF0000), spot({0, 0}, 25, 0x00FF00),
                     spot({27, 0}, 25, 0x0000FF),
                     inked(fill(Shape::rectangle({-43, 0, 43, 22}), kBlack))};
  return sidePanel("c2", 100, 100, figure, "Shapes flip");
}

}  // namespace vesk::art
