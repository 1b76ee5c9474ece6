/*
 * Shows the buttons that lead out of a screen and carries out their presses. Touches anywhere on
 * the stage root run the three visibility handlers, while presses on the two buttons run gohome()
 * and levelpage(). Each of them decides by the current frame of the root, so no state is kept
 * here.
 */
#include "navigation/Controls.h"

#include "navigation/LevelPage.h"

namespace vesk {

// The handlers capture this, so the object must stay alive and in place for as long as they can
// run.
Controls::Controls(Scene& scene, Board& board, const SidePanels& panels)
    : scene_(scene), board_(board), panels_(panels) {
  auto& everyTouch = scene_.stage.root().onTouchBegin;
  everyTouch.add("refreshbtn", [this](const Touch&) { refreshbtn(); });
  everyTouch.add("levelpagebtn", [this](const Touch&) { levelpagebtn(); });
  everyTouch.add("home_ekle", [this](const Touch&) { home_ekle(); });
  board_.listeners.add(scene_.backtolevelpage, "levelpage", [this](const Touch&) { levelpage(); });
  scene_.onPress(scene_.Home, "gohome", [this] { gohome(); });
}

bool Controls::onPack1PlayFrame() const {
  const LevelPage* page = pageOfPlayFrame(scene_.root->currentFrame());
  return page && page->pack == 1;
}

// Only ever shows the button; hiding it is left to others.
void Controls::refreshbtn() const {
  if (onPack1PlayFrame()) scene_.refresh.visible = true;
}

void Controls::levelpagebtn() const {
  if (onPack1PlayFrame()) scene_.backtolevelpage.visible = true;
}

void Controls::home_ekle() const {
  const ScreenFrame frame = scene_.root->currentFrame();
  scene_.Home.visible = frame == kPackSelectFrame || isPageFrame(frame);
}

void Controls::gohome() const {
  FramedClip& root = *scene_.root;
  root.gotoFrame(root.currentFrame() == kPackSelectFrame ? kMenuFrame : kPackSelectFrame);
}

// The level's check stays armed; it cannot pass on any other frame.
void Controls::levelpage() const {
  const LevelPage* page = pageOfPlayFrame(scene_.root->currentFrame());
  if (!page) return;
  // A page with a return fade is reached through the fade's frame, whose entry script then moves
  // on to the page.
  const ScreenFrame target = page->returnFade ? page->returnFade->frame : page->frame;
  // The target is captured by value, so it stays the one chosen at the press.
  scene_.pressFeedback(scene_.backtolevelpage, [this, target] {
    scene_.root->gotoFrame(target);
    board_.hide();
    panels_.quickClose();
    board_.listeners.arm();
  });
}

}  // namespace vesk
