/*
 * Owns the pieces and follows each from touch to rest. surukle() starts a drag, birak() restacks
 * the piece, lets it go, snaps it and has the distances worked out anew, and yenile() sends all of
 * them home. The pieces are children of the root beside the overlay and the other clips, so
 * stacking here works with indexes in that shared list.
 */
#include "board/Board.h"

#include "art/Library.h"
#include "art/PieceArt.h"
#include "board/BoardGrid.h"

namespace vesk {
namespace {

using enum PieceKind;

constexpr std::array kFadeOrder{blue_square,  black_circle,     yellow_square,
                                black_square, purple_square,    black_triangle,
                                black_kare,   black_dikdortgen, sekil_arti};

// From the bottom up.
constexpr std::array kInvertingShapes{sekil_arti,     black_square, black_circle,
                                      black_triangle, black_kare,   black_dikdortgen};

constexpr Point kPlusAfterReset{337, 700};

}  // namespace

Board::Board(Scene& scene) : scene_(scene) {
  for (const PieceKind kind : kPieces) {
    const PieceInfo& info = kPieceInfo[kind];
    pieces_[kind] = art::piece(info.libraryName, info.hitChild);
    // Inserting at the refresh button's index puts the piece just below it and pushes the button
    // up by one. The index is therefore read anew for each piece, and later pieces lie above
    // earlier ones.
    Clip& clip = scene_.root->addChildAt(pieces_[kind], scene_.refresh.index());
    clip.name = info.name;
    clip.blend = info.blend;
    clip.place = info.home;
    clip.visible = false;
    clip.child(info.hitChild).visible = (kColouredSquares | sekil_arti).contains(kind);

    listeners.add(clip, "surukle", [this, kind](const Touch& touch) { surukle(kind, touch); });
    clip.onTouchEnd.add("birak", [this, kind](const Touch& touch) { birak(kind, touch); });
  }
  listeners.add(scene_.refresh, "yenile", [this](const Touch&) { yenile(); });
}

Places Board::places() const {
  Places places;
  for (const PieceKind kind : kPieces) places[kind] = piece(kind).place;
  return places;
}

void Board::surukle(PieceKind kind, const Touch& touch) const {
  Clip& clip = piece(kind);
  TouchRouter& touches = scene_.stage.touches();
  // A second finger on a piece that is already held changes nothing.
  if (touches.draggedBy(clip)) return;

  scene_.audio.play(sounds::nesnebirak);
  touches.startDrag(clip, touch.id);
  clip.raiseToTop();
  if (kColouredSquares.contains(kind)) {
    // Subtracting only works on the light picture, so the dark overlay has to stay above.
    scene_.tema_mc.raiseToTop();
    if (const ClipPtr hand = scene_.root->findChild("hand")) hand->visible = false;
  }
}

void Board::birak(PieceKind kind, const Touch& touch) {
  Clip& clip = piece(kind);
  TouchRouter& touches = scene_.stage.touches();
  // With no drag under way, value_or() yields this touch's own id, so the release still goes
  // through and the piece is restacked and snapped.
  if (touches.draggedBy(clip).value_or(touch.id) != touch.id) return;  // another finger holds it

  restackAfterDrop(kind);
  // The drag ends before the snap, so that it cannot move the piece off the grid again. The
  // distances come last because they are computed from the snapped places.
  touches.stopDrag(clip, touch.id);
  BoardGrid::snap(clip, clip.child(kPieceInfo[kind].hitChild));
  distances.recompute(places());
}

// At rest every inverting shape lies above every coloured square, so that an arrangement has one
// look, in whatever order it was built.
void Board::restackAfterDrop(PieceKind kind) const {
  // A shape simply goes on top. A square goes to childCount() - 9: with 30 children and seven
  // above the overlay, the overlay is at index 22, and the square goes to 21.
  if (!kColouredSquares.contains(kind)) {
    piece(kind).raiseToTop();
    return;
  }
  // At most the six shapes and the confetti lie above the overlay, so this is still below it.
  piece(kind).setIndex(scene_.root->childCount() - 9);
  // Raised one after another, so they end up above the square and in the order of the list.
  for (const PieceKind shape : kInvertingShapes) piece(shape).raiseToTop();
}

void Board::yenile() {
  scene_.pressFeedback(scene_.refresh, [this] {
    for (const PieceKind kind : kPieces) piece(kind).place = kPieceInfo[kind].home;
    // Comes after the loop because it replaces the home place the loop has just given this piece.
    piece(sekil_arti).place = kPlusAfterReset;
    // The pieces have moved without a drop, so the distances from the last one no longer describe
    // them.
    distances.markNotReady();
    fadePiecesIn(200ms);
  });
}

void Board::fadePiecesIn(Seconds firstDelay) const {
  // Starts are 200 ms apart. After a reset the first piece starts at 200 ms and the ninth at 1800
  // ms, ending at 2600 ms.
  Seconds delay = firstDelay;
  for (const PieceKind kind : kFadeOrder) {
    scene_.tweens.fadeIn(piece(kind), {.duration = 800ms, .delay = delay, .ease = Ease::BackInOut});
    delay += 200ms;
  }
}

void Board::hide() const {
  for (const PieceKind kind : kPieces) piece(kind).visible = false;
  setSurroundingsVisible(false);
}

void Board::setSurroundingsVisible(bool visible) const {
  scene_.grid.visible = visible;
  scene_.refresh.visible = visible;
  scene_.backtolevelpage.visible = visible;
}

}  // namespace vesk
