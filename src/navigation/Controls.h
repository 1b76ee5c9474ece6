#pragma once

#include "art/Scene.h"
#include "board/Board.h"
#include "navigation/SidePanels.h"

namespace vesk {

// The ways out: `Home` on pack select and the pages, and the back button in a level.
class Controls {
 public:
  Controls(Scene& scene, Board& board, const SidePanels& panels);

  // Shows `Home` on its own frames and hides it on all others (ekle: add).
  void home_ekle() const;

 private:
  bool onPack1PlayFrame() const;
  void refreshbtn() const;
  void levelpagebtn() const;
  void gohome() const;
  void levelpage() const;

  Scene& scene_;
  Board& board_;
  const SidePanels& panels_;
};

}  // namespace vesk
