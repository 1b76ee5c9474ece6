#pragma once

#include "art/Kit.h"
#include "art/Scene.h"
#include "board/Board.h"
#include "levels/LevelRecord.h"
#include "levels/SuccessSequence.h"

namespace vesk {

// The one way in which every level runs: transition, set-up, and a check after each tap.
class LevelFlow {
 public:
  LevelFlow(Scene& scene, Board& board, const SuccessSequence& success);

  static art::Clips transitionArtwork(const LevelRecord& level);
  void enterTransition(const LevelRecord& level) const;

  // The target picture shows the pieces turned as they are on the board now.
  art::Clips playArtwork(const LevelRecord& level) const;
  void enterPlay(const LevelRecord& level) const;

 private:
  void doneTrans(const LevelRecord& level) const;  // the set-up
  void BoardFadeIn(Clip& caption) const;
  void levelcontrol(const LevelRecord& level) const;  // the check
  void logDistances(const LevelRecord& level, bool withD1) const;
  void ekle() const;  // add: shows a pack-1 level's pieces again at every touch

  Scene& scene_;
  Board& board_;
  const SuccessSequence& success_;
};

}  // namespace vesk
