#pragma once

#include <memory>

#include "art/Scene.h"
#include "board/Board.h"
#include "confetti/Confetti.h"
#include "levels/LevelFlow.h"
#include "levels/SuccessSequence.h"
#include "navigation/Controls.h"
#include "navigation/PackSelect.h"
#include "navigation/PageScreen.h"
#include "navigation/SidePanels.h"
#include "shell/Leaderboard.h"
#include "shell/MainMenu.h"
#include "shell/SavedProgress.h"
#include "shell/Settings.h"
#include "shell/SoundSetting.h"
#include "shell/Theme.h"
#include "stage/Platform.h"
#include "stage/Stage.h"

namespace vesk {

// The whole game. Making it puts the splash on the stage; from then on it only answers the stage's
// touches and ticks. The stage must get no more of either once this object has gone.
class Main {
 public:
  Main(Stage& stage, const Platform& platform, const Settings& settings);
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  const Scene& scene() const { return scene_; }
  const Board& board() const { return board_; }
  const SavedProgress& progress() const { return progress_; }

 private:
  void defineFrames();
  void define(ScreenFrame frame, FramedClip::Artwork artwork, FramedClip::EntryScript script);
  void tidyUpFor(ScreenFrame frame) const;

  Scene scene_;
  Board board_;
  std::shared_ptr<Confetti> c;

  SavedProgress progress_;
  Leaderboard leaderboard_;
  SoundSetting sound_;
  Theme theme_;
  MainMenu menu_;

  PackSelect packSelect_;
  PageScreen pages_;
  SidePanels panels_;
  Controls controls_;

  SuccessSequence success_;
  LevelFlow levels_;
};

}  // namespace vesk
