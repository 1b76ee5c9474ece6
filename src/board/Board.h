#pragma once

#include "art/Scene.h"
#include "board/BoardListeners.h"
#include "board/DistanceTable.h"
#include "board/PieceKind.h"

namespace vesk {

// The nine pieces, and what a finger does to them. It knows nothing of levels.
class Board {
 public:
  // Adds the pieces to the scene, hidden and at home.
  explicit Board(Scene& scene);

  Clip& piece(PieceKind kind) const { return *pieces_[kind]; }
  Places places() const;

  // Makes the pieces transparent and brings them back one after another.
  void fadePiecesIn(Seconds firstDelay) const;

  // The grid and the two buttons that go with it.
  void showSurroundings() const { setSurroundingsVisible(true); }

  // The pieces and their surroundings.
  void hide() const;

  DistanceTable distances;
  BoardListeners listeners;

 private:
  void surukle(PieceKind kind, const Touch& touch) const;  // drag
  void birak(PieceKind kind, const Touch& touch);          // drop
  void yenile();                                           // reset
  void restackAfterDrop(PieceKind kind) const;
  void setSurroundingsVisible(bool visible) const;

  Scene& scene_;
  PerPiece<ClipPtr> pieces_;
};

}  // namespace vesk
