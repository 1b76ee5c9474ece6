#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Main.h"
#include "levels/LevelRecord.h"

namespace vesk {

// Gives the stage the ticks of that much time.
void runFor(Stage& stage, Seconds time);

const LevelRecord& levelOf(int pack, int number);

// Where the target's top left cell goes for the figure to stand in the middle of the board.
GridCell middleOrigin(const Figure& figure);

// Plays the game by touches alone, on the stage's own clock.
class Player {
 public:
  Player(Stage& stage, const Main& game) : stage_(stage), game_(game) {}

  void wait(Seconds time) { runFor(stage_, time); }

  // Waits until the frame is shown and returns how long that took. Throws after half a minute.
  Ticks waitFor(ScreenFrame wanted);

  void tap(Point place);
  void drag(Point from, Point to);

  // Taps where a child of the root stands.
  void press(std::string_view name) { tap(clip(name).place); }

  // Drags a piece by a spot that is not covered. False if there is none.
  bool move(PieceKind kind, Point to);

  // Moves the pieces of a figure, the coloured squares first.
  void build(const Figure& figure, GridCell origin);

  // Builds the picture of the level that is being played.
  void solve();

  // Each of these starts on the splash or the menu.
  void openMenu();
  void openPackSelect();
  void openLevel(int pack, int number);

  // From any page of its pack.
  void enterLevel(int pack, int number);

  ScreenFrame frame() const { return game_.scene().root->currentFrame(); }
  Clip& clip(std::string_view name) const { return game_.scene().root->child(name); }
  Clip& piece(PieceKind kind) const { return game_.board().piece(kind); }
  PieceSet shownPieces() const;
  std::optional<Point> uncoveredSpot(PieceKind kind) const;

  // A solve has locked the board.
  bool celebrating() const { return !clip("refresh").onTouchBegin.contains("yenile"); }

  // What is wrong with a screen that has come to rest; empty if nothing is. A piece that a finger
  // holds may lie anywhere.
  std::string incoherence() const;

 private:
  static constexpr TouchId kFinger = 100;

  Stage& stage_;
  const Main& game_;
};

}  // namespace vesk
