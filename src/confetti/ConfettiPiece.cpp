/*
 * Cuts a random four-cornered scrap and puts it in place of the one cut before.
 */
#include "confetti/ConfettiPiece.h"

namespace vesk {

void ConfettiPiece::init() {
  const Point top{randomNumber(), 0};
  const Point right{maxSize_num, randomNumber()};
  const Point bottom{randomNumber(), maxSize_num};
  const Point left{0, randomNumber()};

  if (confetti) confetti->removeFromParent();
  confetti = std::make_shared<Clip>("confetti");
  confetti->graphic = Fill{Shape::polygon({top, right, bottom, left})};
  // Centres the square on the piece's own origin.
  confetti->place = {-maxSize_num / 2, -maxSize_num / 2};
  addChild(confetti);
}

}  // namespace vesk
