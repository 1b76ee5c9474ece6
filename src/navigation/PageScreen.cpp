/*
 * Builds and wires a level page entirely from its LevelPage row, so one class serves all of them.
 * artwork() and enter() must agree on instance names: the first gives them to the buttons and
 * covers, and the second looks them up. A touch on a level leads to its transition frame, not
 * straight to play.
 */
#include "navigation/PageScreen.h"

#include "art/PackArt.h"

namespace vesk {
namespace {

// perde: curtain. The cover is a level's only lock: it takes the touch in place of the button.
std::string coverName(int level) { return level == 1 ? "" : "perde_l" + std::to_string(level); }

}  // namespace

art::Clips PageScreen::artwork(const LevelPage& page) {
  art::Page look{.pack = page.pack,
                 .title = levelPack(page.pack).title,
                 .backArrowName = page.backArrow,
                 .nextArrowName = page.nextArrow,
                 .progressName = page.progressText};
  for (int level = page.firstLevel; level <= page.lastLevel(); ++level) {
    look.buttons.push_back({level, page.buttonName(level), coverName(level)});
  }
  return art::levelPage(look);
}

void PageScreen::enter(const LevelPage& page) const {
  FramedClip& root = *scene_.root;
  const LevelPack& pack = levelPack(page.pack);

  scene_.makeStickTransparent();
  scene_.tema_mc.raiseToTop();
  scene_.Home.raiseToTop();
  // On a pack's first page this asks for level 0, which no page has. armArrow() returns on the
  // empty name before it looks the level up, and so avoids the exception.
  armArrow(page.backArrow, page.pack, page.firstLevel - 1);
  armArrow(page.nextArrow, page.pack, page.lastLevel() + 1);

  for (int level = page.firstLevel; level <= page.lastLevel(); ++level) {
    // With 15 levels solved, the cover of level 16 goes (15 < 15 is false) and that of 17 stays.
    // Level 1 has no cover to look up.
    if (level > 1) root.child(coverName(level)).visible = progress_[pack.counter] < level - 1;

    Clip& button = root.child(page.buttonName(level));
    const Seconds delay = 100ms * (level - page.firstLevel + 1);
    scene_.tweens.fadeIn(button, {.duration = 1s, .delay = delay, .ease = Ease::BackOut});
    button.onTouchBegin.add("levelgo", [&root, frame = page.transitionFrame(level)](const Touch&) {
      root.gotoFrame(frame);
    });
  }
  root.child(page.progressText).setText(progressText(pack, progress_));
}

void PageScreen::armArrow(std::string_view arrow, int pack, int towardsLevel) const {
  if (arrow.empty()) return;
  const ScreenFrame target = pageOfLevel(pack, towardsLevel).frame;
  scene_.onPress(scene_.root->child(arrow), "levels",
                 [this, target] { scene_.root->gotoFrame(target); });
}

}  // namespace vesk
