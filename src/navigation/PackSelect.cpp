/*
 * Fills the pack selection screen from the saved progress and decides where a touch on a pack
 * leads. enter() wires the buttons anew on a visit; a touch then goes through packgo(), which
 * either jumps to a level page or fades in the clip `engel`, until a touch on that clip hides it
 * again. The lock icon and the touch ask the same unlock rule, so they agree.
 */
#include "navigation/PackSelect.h"

#include <array>

#include "art/Library.h"
#include "art/PackArt.h"
#include "navigation/LevelPage.h"

namespace vesk {
namespace {

constexpr std::array<art::PackCard, 3> kCards{{
    {1, levelPack(1).title, "pack1", "p", "level_txt"},
    {2, levelPack(2).title, "pack2", "p", "level2_txt"},
    {3, levelPack(3).title, "pack3", "pack3_text", "level3_txt"},
}};

}  // namespace

art::Clips PackSelect::artwork() {
  return art::packSelect({kCards.begin(), kCards.end()}, PackUnlockRule::kLevelsNeeded);
}

void PackSelect::enter() const {
  const auto fadeIn = [this](Clip& clip, int position) {
    scene_.tweens.fadeIn(clip, {.duration = 2s, .delay = 200ms * position, .ease = Ease::BackOut});
  };

  scene_.makeStickTransparent();
  scene_.Home.raiseToTop();
  fadeIn(scene_.Home, 1);
  for (const art::PackCard& card : kCards) {
    const LevelPack& pack = levelPack(card.pack);
    Clip& button = scene_.root->child(card.buttonName);
    // Home takes position 1 and the packs 2 to 4, so they appear one after another, with delays
    // from 200 ms to 800 ms.
    fadeIn(button, 1 + pack.number);
    // `pack` can be captured by reference because it lies in the constant kLevelPacks, not in this
    // loop.
    button.onTouchBegin.add("packgo",
                            [this, &pack, &button](const Touch&) { packgo(pack, button); });
    button.child("kilit").visible = !PackUnlockRule::isOpen(pack, progress_);
    button.child(card.progressHolderName)
        .child(card.progressName)
        .setText(progressText(pack, progress_));
  }

  Clip& engel = scene_.root->child("engel");
  engel.alpha = 0;
  engel.onTouchBegin.add("engelle", [this](const Touch&) { engelle(); });
  theme_.enterPackSelect();
}

void PackSelect::packgo(const LevelPack& pack, Clip& button) const {
  if (PackUnlockRule::isOpen(pack, progress_)) {
    scene_.pressFeedback(button, [this, &pack] { scene_.root->gotoFrame(pageToOpen(pack)); });
  } else {
    showLockPopup(pack);
  }
}

// The page of the next level to solve. Only pack 1 starts over once all its levels are open.
ScreenFrame PackSelect::pageToOpen(const LevelPack& pack) const {
  // With 20 levels of pack 2 solved, the next is 21, on the page at frame 171. With 59 or 60 of
  // pack 1 solved it is 60, so the page of level 1 opens, at frame 4.
  const int level = nextLevel(pack, progress_);
  const bool startsOver = pack.number == 1 && level == pack.size;
  return pageOfLevel(pack.number, startsOver ? 1 : level).frame;
}

void PackSelect::showLockPopup(const LevelPack& pack) const {
  scene_.audio.play(sounds::fresh);
  Clip& engel = scene_.root->child("engel");
  engel.visible = true;
  // Pack 1 is open from the start, so only 2 or 3 gets here. Both children are set each time,
  // since the other one may still be visible from an earlier popup.
  engel.child("bir").visible = pack.number == 2;
  engel.child("iki").visible = pack.number == 3;
  scene_.tweens.to(engel, {.alpha = 1}, {.duration = 1s, .ease = Ease::BackOut});
}

void PackSelect::engelle() const {
  Clip& engel = scene_.root->child("engel");
  // A fade that is still running would raise alpha again after the reset below.
  scene_.tweens.stop(engel);
  engel.visible = false;
  engel.alpha = 0;
}

}  // namespace vesk
