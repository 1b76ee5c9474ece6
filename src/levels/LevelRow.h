// The form in which the files in rows/ write the levels down.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "board/PieceKind.h"
#include "levels/WinCondition.h"
#include "shell/ScreenFrame.h"
#include "stage/Time.h"

namespace vesk {

struct StartPlace {
  PieceKind piece;
  Point place;
};

struct Turn {
  PieceSet pieces;
  double degrees;
};

struct GlowPulse {
  PieceKind piece;
  Seconds delay;
};

// What a run of neighbouring levels has in common.
struct LevelForm {
  PieceSet shown;

  // These go home at the start, or to their entry in `places`. The others stay where they are.
  PieceSet placed = PieceSet::all();
  std::vector<StartPlace> places;

  // These are set upright at the start, unless the row turns them. The others keep the rotation
  // that an earlier level gave them.
  PieceSet upright = PieceSet::all().without(PieceKind::black_circle | PieceKind::sekil_arti);

  // Every distance between two shown pieces is tested, but for `untested`. The debug lines give
  // the tested ones and `alsoLogged`.
  std::vector<int> untested;
  std::vector<int> alsoLogged;

  std::vector<GlowPulse> glow;
  bool fadesNextButton = false;
};

enum class ProgressRule {
  StepOnFirstSolve,
  FinishPackOnFirstSolve,
  FinishPackOnEverySolve,
};

struct LevelRow {
  // An arrangement that solves the level, wherever it stands and however it is turned or
  // mirrored, as far as the comparison allows. See Figure.h for the notation.
  struct Solution {
    std::string_view figure;
    std::optional<Comparison> comparison;
  };

  int number;
  LevelForm form;
  std::vector<Turn> turns;

  // The first is also the picture that the player is shown, just as it is written.
  std::vector<Solution> solutions;

  // Outlined in the picture, where it could otherwise be built in a way that the level refuses.
  PieceSet outlined;

  ProgressRule progress = ProgressRule::StepOnFirstSolve;
  std::optional<ScreenFrame> leadsTo;  // only where that is not the next level
};

}  // namespace vesk
