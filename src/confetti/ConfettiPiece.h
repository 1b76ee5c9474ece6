#pragma once

#include "stage/Clip.h"
#include "stage/Platform.h"

namespace vesk {

// A small black scrap with one random corner on each side of a square. It cuts itself anew each
// time it joins the stage.
class ConfettiPiece : public Clip {
 public:
  explicit ConfettiPiece(Random random, double maxSize = 20)
      : random_(std::move(random)), maxSize_num(maxSize) {}

  double width() const override { return maxSize_num; }
  double height() const override { return maxSize_num; }

 private:
  void addedToStage() override { init(); }
  void init();
  double randomNumber() const { return random_() * maxSize_num; }

  Random random_;
  double maxSize_num;
  ClipPtr confetti;
};

}  // namespace vesk
