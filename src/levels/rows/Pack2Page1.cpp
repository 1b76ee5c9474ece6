// Pack 2, levels 1 to 15: the plus, then the circle and the black square.
#include "levels/rows/Rows.h"

namespace vesk::rows {

// No level here has a comparison, so a mirrored or quarter-turned figure is accepted as well.
// Level 13 needs its second figure because S and the group BPY trade rows while A and C stay,
// which changes their distances.
Table pack2Page1() {
  const LevelForm plus{.shown = kColouredSquares | sekil_arti,
                       .places = {{purple_square, {237, 565}}, {sekil_arti, {237, 700}}},
                       .untested = {11},
                       .glow = glowOfSixAnd({sekil_arti})};

  // Each form from here on is the one before it, with a difference or two.
  LevelForm circle = plus;
  // The glow needs no change, since glowOfSixAnd already has black_circle at 1000 ms.
  circle.shown = plus.shown | black_circle;

  LevelForm hiddenStay = circle;
  // Taken after shown has got the circle, so the circle is placed too. It is a copy: widening
  // shown later does not widen placed.
  hiddenStay.placed = hiddenStay.shown;

  LevelForm purpleHome = hiddenStay;
  // Replaces the whole list, which drops the special place of purple_square and keeps that of the
  // plus.
  purpleHome.places = {{sekil_arti, {237, 700}}};

  LevelForm six = purpleHome;
  // Sets both together so that the newly shown black_square is also placed.
  six.shown = six.placed = purpleHome.shown | black_square;
  // Replaces the list again, so the entry for the plus is gone from here on.
  six.places = {{black_square, {97, 700}}};
  // The untested {11} inherited from plus still applies.
  six.alsoLogged = {29};

  // clang-format off
  return {
      {.number = 1, .form = plus,
       .solutions = {{"P / BA / Y"}}},
      {.number = 2, .form = plus,
       .solutions = {{"B . . . P / . . . . . / . . . . . / . . YA . ."}}},
      {.number = 3, .form = plus,
       .solutions = {{"P . A . BY"}}},
      {.number = 4, .form = plus,
       .solutions = {{"BPYA"}}},
      {.number = 5, .form = circle,
       .solutions = {{"B / PY / A / C"}}},
      {.number = 6, .form = hiddenStay,
       .solutions = {{". . C . . / Y . . . BP / . . . . . / . . . . . / . . A . ."}}},
      {.number = 7, .form = purpleHome,
       .solutions = {{"B A P / . . . / . . . / . YC ."}}},
      {.number = 8, .form = purpleHome,
       .solutions = {{". . C . . / . . B . . / . . A . . / . . . . . / P . . . Y"}}},
      {.number = 9, .form = purpleHome,
       .solutions = {{"C . . . / . P . . / . . A . / . . . BY"}}},
      {.number = 10, .form = purpleHome,
       .solutions = {{". . A . . / . . C . . / . . . . . / . . . . . / Y . P . B"}}},
      {.number = 11, .form = six,
       .solutions = {{"S / CA / BPY"}}},
      {.number = 12, .form = six,
       .solutions = {{". . A . . / . . . . . / BS . . . PY / . . . . . / . . C . ."}}},
      {.number = 13, .form = six,
       .solutions = {{"BPY / S / A / C"},
                     {"S / BPY / A / C"}}},
      {.number = 14, .form = six,
       .solutions = {{". C . / . A . / . . . / Y BS P"}}},
      {.number = 15, .form = six,
       .solutions = {{"B . . . P / . . C . . / . . A . . / . . . . . / . . YS . ."}}},
  };
  // clang-format on
}

}  // namespace vesk::rows
