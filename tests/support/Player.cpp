/*
 * Plays the game through touches at stage coordinates and judges the screens on which it comes to
 * rest. The clock moves only where runFor and waitFor tick the stage. The openers build on one
 * another, from the menu through the pack selection to a level, each waiting for its frame before
 * the next touch. The coherence check only reads the scene.
 */
#include "support/Player.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "stage/DrawList.h"

namespace vesk {

void runFor(Stage& stage, Seconds time) {
  for (Ticks left = toTicks(time); left > Ticks{}; --left) stage.tick();
}

// The level's page gives the frame on which it is played, and that frame gives the record. The
// pair must name an existing level, since the result is dereferenced at once.
const LevelRecord& levelOf(int pack, int number) {
  return *levelPlayedOn(pageOfLevel(pack, number).playFrame(number));
}

// Halves the cells left over: on a grid of 7, a last column of 2 gives (7 - 1 - 2) / 2 = 2. An odd
// remainder leaves the smaller gap at the top or left.
GridCell middleOrigin(const Figure& figure) {
  const auto& cells = figure.cells.values;
  return {(kGridSize - 1 - std::ranges::max(cells, {}, &GridCell::column).column) / 2,
          (kGridSize - 1 - std::ranges::max(cells, {}, &GridCell::row).row) / 2};
}

// Returns zero without a tick if the frame is already shown.
Ticks Player::waitFor(ScreenFrame wanted) {
  Ticks waited{};
  for (; frame() != wanted; ++waited) {
    if (waited > 30s) {
      throw std::runtime_error("waited for frame " + std::to_string(wanted) + " but stayed on " +
                               std::to_string(frame()));
    }
    stage_.tick();
  }
  return waited;
}

void Player::tap(Point place) { drag(place, place); }

// No tick passes between the three events, so the whole gesture falls between two ticks of the
// stage.
void Player::drag(Point from, Point to) {
  stage_.touches().begin(kFinger, from);
  stage_.touches().move(kFinger, to);
  stage_.touches().end(kFinger, to);
}

// Tries 16 by 16 spots around the piece, row by row. The root must name the piece itself as its
// target, which rules out spots where something above it would take the touch.
std::optional<Point> Player::uncoveredSpot(PieceKind kind) const {
  for (int y = -75; y <= 75; y += 10) {
    for (int x = -75; x <= 75; x += 10) {
      const Point spot = piece(kind).place + Point{1.0 * x, 1.0 * y};
      if (piece(kind).touchTarget(spot) && stage_.root().touchTarget(spot) == &piece(kind))
        return spot;
    }
  }
  return std::nullopt;
}

bool Player::move(PieceKind kind, Point to) {
  const std::optional<Point> spot = uncoveredSpot(kind);
  // Keeps the grip's offset: a piece at 100 held at 95 and bound for 200 is released at 195, so it
  // travels exactly 100.
  if (spot) drag(*spot, *spot + to - piece(kind).place);
  return spot.has_value();
}

void Player::build(const Figure& figure, GridCell origin) {
  for (const PieceKind kind : kPieces) {
    if (figure.pieces.contains(kind)) move(kind, figure.places(origin)[kind]);
  }
}

void Player::solve() {
  // Needs a level's frame, as levelPlayedOn() gives null on others.
  const Figure& target = levelPlayedOn(frame())->target;
  build(target, middleOrigin(target));
}

void Player::openMenu() {
  waitFor(kMenuFrame);
  wait(5s);
}

void Player::openPackSelect() {
  openMenu();
  press("giris");
  waitFor(kPackSelectFrame);
}

void Player::openLevel(int pack, int number) {
  openPackSelect();
  press("pack" + std::to_string(pack));
  wait(400ms);
  enterLevel(pack, number);
}

void Player::enterLevel(int pack, int number) {
  const LevelRecord& level = levelOf(pack, number);
  // Taps right for a later page and left for an earlier one, three times at most. If the page is
  // still wrong after that, the wait for the level's frame is what fails.
  for (int turns = 0; turns < 3 && frame() != level.page.frame; ++turns) {
    tap({frame() < level.page.frame ? 390.0 : 90.0, 730});
    wait(400ms);
  }
  press(level.captionClip());
  waitFor(level.playFrame());
}

PieceSet Player::shownPieces() const {
  PieceSet shown;
  for (const PieceKind kind : kPieces) {
    if (piece(kind).visible) shown = shown | kind;
  }
  return shown;
}

std::string Player::incoherence() const {
  const Scene& scene = game_.scene();
  const LevelRecord* level = levelPlayedOn(frame());
  const bool onMenu = frame() == kMenuFrame;
  const bool dark = game_.progress()[SavedKey::temacount] == 1;
  const bool hasHome = frame() == kPackSelectFrame || isPageFrame(frame());
  // A clip that is visible but fully transparent counts as unseen.
  const auto seen = [](const Clip& clip) { return clip.visible && clip.alpha > 0; };

  if (!onMenu && !hasHome && !level) return "rests on a frame that should pass";
  // The dark theme shows in one of two ways: a black background on the menu, the overlay over a
  // white one elsewhere.
  if (scene.tema_mc.visible != (dark && !onMenu)) return "the overlay does not match the theme";
  if (flatten(scene.arkaplan).at(0).colour != (dark && onMenu ? kBlack : kWhite)) {
    return "the background does not match the theme";
  }
  if (scene.Home.visible != hasHome || seen(scene.Home) != hasHome) return "Home is out of place";
  if (shownPieces() != (level ? level->form.shown : PieceSet())) return "the wrong pieces show";
  for (const Clip* clip : {&scene.grid, &scene.refresh, &scene.backtolevelpage, &scene.stick}) {
    if (seen(*clip) != (level != nullptr)) return clip->name + " is out of place";
  }
  if (celebrating()) return "the board is still locked";
  if (scene.c1.place.x != -61 && scene.c1.place.x != 55) return "the side panels are stuck";
  if (!level) return "";

  // A piece in a finger's hold lies on top of the others until it is dropped.
  const auto held = [this](PieceKind kind) {
    return stage_.touches().draggedBy(piece(kind)).has_value();
  };
  for (const PieceKind kind : kPieces) {
    if (piece(kind).alpha != 1) return "a piece is not opaque";
    if (kColouredSquares.contains(kind) && piece(kind).index() > scene.tema_mc.index()) {
      return "a coloured square lies above the overlay";
    }
    // Only the upper square's hold excuses the order: a square at index 7 over a shape at 5 is
    // reported unless a finger has that square.
    for (const PieceKind above : kPieces) {
      if (kColouredSquares.contains(above) && !kColouredSquares.contains(kind) && !held(above) &&
          piece(above).index() > piece(kind).index()) {
        return "a coloured square lies above an inverting shape";
      }
    }
  }
  return "";
}

}  // namespace vesk
