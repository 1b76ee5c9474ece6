/*
 * Takes a level from its transition to a solved board. When the transition's fade is done,
 * doneTrans sets up the pieces and moves to the play frame, whose picture comes from playArtwork
 * and whose tap check is added by enterPlay. Each tap then runs levelcontrol, which hands a solved
 * level to the success sequence. The callbacks hold the level by reference, so the records passed
 * in must outlive them, as those of allLevels() do.
 */
#include "levels/LevelFlow.h"

#include "art/PackArt.h"
#include "art/PlayArt.h"
#include "board/BoardGrid.h"
#include "navigation/FadeTransition.h"

namespace vesk {
namespace {

// A level that is left unsolved keeps its check armed, so each has a name of its own.
std::string checkName(const LevelRecord& level) { return "levelcontrol " + level.captionClip(); }

bool showsHand(const LevelRecord& level) { return level.pack.number == 1 && level.number == 1; }

}  // namespace

// The touch handler captures this object and is not removed here, so the object must outlive the
// stage's touches.
LevelFlow::LevelFlow(Scene& scene, Board& board, const SuccessSequence& success)
    : scene_(scene), board_(board), success_(success) {
  scene_.stage.root().onTouchBegin.add("ekle", [this](const Touch&) { ekle(); });
}

art::Clips LevelFlow::transitionArtwork(const LevelRecord& level) {
  return {
      art::levelTransition(level.fadeClip(), level.pack.number, level.pack.title, level.number)};
}

void LevelFlow::enterTransition(const LevelRecord& level) const {
  FadeTransition(scene_, level.fadeClip(), 2800ms, [this, &level] { doneTrans(level); });
}

void LevelFlow::doneTrans(const LevelRecord& level) const {
  // The pieces first: the play frame's picture takes its rotations from them.
  for (const PieceKind kind : kPieces) {
    Clip& piece = board_.piece(kind);
    piece.visible = level.form.shown.contains(kind);
    piece.place = level.layout.places[kind].value_or(piece.place);
    // A piece with no entry keeps its own rotation: under the default form, a circle that an
    // earlier level left at 90 degrees stays at 90 unless this row turns it.
    piece.rotation = level.layout.rotations[kind].value_or(piece.rotation);
  }
  board_.distances.markNotReady();
  board_.showSurroundings();
  scene_.root->gotoFrame(level.playFrame());
  scene_.tema_mc.raiseToTop();
}

art::Clips LevelFlow::playArtwork(const LevelRecord& level) const {
  const Places places = level.target.places();
  std::vector<art::PictureElement> target;
  for (const PieceKind kind : kPieces) {
    if (!level.target.pieces.contains(kind)) continue;
    target.push_back({kPieceInfo[kind].libraryName, kPieceInfo[kind].blend, places[kind],
                      board_.piece(kind).rotation, level.outlined.contains(kind)});
  }

  art::Clips clips = BoardGrid::markers();
  clips.push_back(art::border());
  clips.push_back(art::leveltext());
  clips.push_back(art::caption(level.captionClip(), level.pack.title, level.number, target));
  if (showsHand(level)) clips.push_back(art::hand());
  return clips;
}

void LevelFlow::enterPlay(const LevelRecord& level) const {
  FramedClip& root = *scene_.root;
  root.onTap.add(checkName(level), [this, &level](const Touch&) { levelcontrol(level); });
  BoardFadeIn(root.child(level.captionClip()));
  if (showsHand(level)) {
    scene_.tweens.fadeIn(root.child("hand"),
                         {.duration = 1s, .delay = 3s, .ease = Ease::BackInOut});
  }
}

void LevelFlow::BoardFadeIn(Clip& caption) const {
  const auto fadeIn = [this](Clip& clip, Seconds delay, Ease ease) {
    // The fades overlap, as each lasts a second but starts later than the one before: refresh runs
    // from 0.1 to 1.1 s, the grid from 0.8 to 1.8 s.
    scene_.tweens.fadeIn(clip, {.duration = 1s, .delay = delay, .ease = ease});
  };
  scene_.root->child("leveltext").alpha = 0;
  fadeIn(scene_.refresh, 100ms, Ease::BackOut);
  fadeIn(scene_.backtolevelpage, 200ms, Ease::BackOut);
  fadeIn(scene_.root->child("border"), 500ms, Ease::BackInOut);
  fadeIn(caption, 600ms, Ease::BackInOut);
  fadeIn(scene_.stick, 700ms, Ease::BackInOut);
  fadeIn(scene_.grid, 800ms, Ease::BackInOut);
  board_.fadePiecesIn(1200ms);
}

void LevelFlow::levelcontrol(const LevelRecord& level) const {
  // Checks left over from unsolved levels hear this tap too. The frame is compared first, so that
  // only the level being played goes on to test the pieces.
  const bool solved = scene_.root->currentFrame() == level.playFrame() &&
                      level.condition.holds(board_.distances, board_.places());
  if (solved) {
    success_.run(level);
    // Removed once solved, so that another tap cannot start the success sequence again. Playing
    // the level anew adds the check afresh in enterPlay.
    scene_.root->onTap.remove(checkName(level));
  }
  logDistances(level, true);
  // A solve logs the list a second time without d1: for 1, 2, 5 the lines are d1, d2, d5, d2, d5.
  if (solved) logDistances(level, false);
}

void LevelFlow::logDistances(const LevelRecord& level, bool withD1) const {
  for (const int number : level.debugList) {
    if (number == 1 && !withD1) continue;
    scene_.debug.line('d' + std::to_string(number), board_.distances[number]);
  }
}

// The level is looked up from the current frame at each touch, so touches outside a play frame do
// nothing. Places are left alone, so a piece stays where the player put it.
void LevelFlow::ekle() const {
  const LevelRecord* level = levelPlayedOn(scene_.root->currentFrame());
  if (!level || level->pack.number != 1) return;
  scene_.grid.visible = true;
  for (const PieceKind kind : kPieces) {
    if (!level->form.shown.contains(kind)) continue;
    Clip& piece = board_.piece(kind);
    piece.visible = true;
    piece.rotation = level->layout.rotations[kind].value_or(piece.rotation);
  }
}

}  // namespace vesk
