#pragma once

#include "art/Scene.h"
#include "board/Board.h"
#include "confetti/Confetti.h"
#include "levels/LevelRecord.h"
#include "navigation/SidePanels.h"
#include "shell/Leaderboard.h"
#include "shell/SavedProgress.h"

namespace vesk {

// What follows a solve: progress is saved, the board is locked for four seconds of celebration,
// and then the game moves on.
class SuccessSequence {
 public:
  SuccessSequence(Scene& scene, Board& board, Confetti& c, SavedProgress& progress,
                  const Leaderboard& leaderboard, const SidePanels& panels)
      : scene_(scene),
        board_(board),
        confetti_(c),
        progress_(progress),
        leaderboard_(leaderboard),
        panels_(panels) {}

  // The level's play frame must be the current one.
  void run(const LevelRecord& level) const;

 private:
  void recordProgress(const LevelRecord& level) const;
  void rainConfetti() const;
  void endLevel(const LevelRecord& level, const std::vector<ClipHandle>& frameArt) const;

  Scene& scene_;
  Board& board_;
  Confetti& confetti_;
  SavedProgress& progress_;
  const Leaderboard& leaderboard_;
  const SidePanels& panels_;
};

}  // namespace vesk
