/*
 * Runs the celebration of a solved level and then leaves it. Progress is saved first, before any
 * effect starts; the board is then disarmed while confetti and glow play. Four seconds later
 * endLevel fades the board out, arms it again and moves to the next frame, so run and endLevel
 * must stay paired.
 */
#include "levels/SuccessSequence.h"

#include <exception>

#include "art/Library.h"

namespace vesk {
namespace {

constexpr Glow kSuccessGlow{
    .colour = kBlack, .alpha = 1, .blurX = 20, .blurY = 10, .strength = 0.5, .quality = 3};

}  // namespace

void SuccessSequence::run(const LevelRecord& level) const {
  recordProgress(level);
  scene_.audio.play(sounds::new_level);

  // Taken now: if the back button was pressed just before, the frame is gone in four seconds.
  const std::vector<ClipHandle> frameArt{scene_.root->findChild("border"),
                                         scene_.root->findChild(level.captionClip())};
  // This tween changes nothing and serves as the four-second timer. It copies the handles, since
  // the local list is gone by then, but refers to the level, which must still exist.
  scene_.tweens.to(
      scene_.basari.child("bir"), {},
      {.duration = 4s, .onComplete = [=, this, &level] { endLevel(level, frameArt); }});

  rainConfetti();
  board_.distances.markSolved();
  for (const auto& [kind, delay] : level.form.glow) {
    scene_.tweens.to(board_.piece(kind), {.glow = kSuccessGlow},
                     {.duration = 1s, .delay = delay, .ease = Ease::BackInOut});
  }
  if (level.form.fadesNextButton) scene_.tweens.fadeIn(scene_.nextlevelbutton, {.duration = 3s});
  board_.listeners.disarm();
}

void SuccessSequence::recordProgress(const LevelRecord& level) const {
  const SavedKey counter = level.pack.counter;
  if (level.progress == ProgressRule::FinishPackOnEverySolve) {
    // Saves the full size whatever was stored before, and so reports the score at every solve,
    // replays included.
    progress_.save(counter, level.pack.size);
  } else if (progress_.stored(counter) < level.number) {
    const bool finishes = level.progress == ProgressRule::FinishPackOnFirstSolve;
    // With a count of 4, solving level 5 saves 5, or the pack's size if that level finishes the
    // pack. Solving level 4 again changes nothing and reports no score.
    progress_.save(counter, finishes ? level.pack.size : progress_[counter] + 1);
    progress_.logChange(counter);
  } else {
    return;  // a replay
  }
  leaderboard_.reportScore();
}

// The level has to end even if the confetti fails.
void SuccessSequence::rainConfetti() const {
  try {
    confetti_.visible = true;
    confetti_.start();
    confetti_.raiseToTop();
  } catch (const std::exception& failure) {
    scene_.debug.line(std::string("confetti failed: ") + failure.what());
  }
}

void SuccessSequence::endLevel(const LevelRecord& level,
                               const std::vector<ClipHandle>& frameArt) const {
  const auto fadeOut = [this](Clip& clip) {
    scene_.tweens.to(clip, {.alpha = 0}, {.duration = 1s, .ease = Ease::BackOut});
  };
  for (Clip* clip : {&scene_.refresh, &scene_.backtolevelpage, &scene_.stick, &scene_.grid}) {
    fadeOut(*clip);
  }
  for (const PieceKind kind : kPieces) fadeOut(board_.piece(kind));

  // These fade with the board over the next frame, unless that is the menu, which shows no board.
  for (const ClipHandle& handle : frameArt) {
    // A handle may have expired during the wait, so it is tested before it is locked.
    if (handle.expired() || level.nextFrame() == kMenuFrame) continue;
    fadeOut(*handle.lock());
    scene_.root->carryOver(handle);
  }

  panels_.quickClose();
  // Undoes the disarm in run; without it the next level's board would stay locked.
  board_.listeners.arm();
  scene_.root->gotoFrame(level.nextFrame());
}

}  // namespace vesk
