/*
 * Fades a clip in and, when the tween completes, moves the root to the next frame, for returns to
 * a level page and for pack ends.
 */
#include "navigation/FadeTransition.h"

namespace vesk {

void FadeTransition(Scene& scene, std::string_view clipName, Seconds duration,
                    std::function<void()> doneTrans) {
  const auto finish = [&scene, doneTrans = std::move(doneTrans)] {
    scene.debug.line("The animation has finished!");
    doneTrans();
  };
  scene.tweens.fadeIn(scene.root->child(clipName),
                      {.duration = duration, .ease = Ease::StrongOut, .onComplete = finish});
}

void enterReturnFade(Scene& scene, const LevelPage& page) {
  scene.makeStickTransparent();
  scene.backtolevelpage.visible = false;
  // The page is held by reference and read after 500 ms, so it must outlive the fade. Without a
  // return fade, value() throws.
  FadeTransition(scene, page.returnFade.value().clip, 500ms, [&scene, &page] {
    scene.root->gotoFrame(page.frame);
    if (page.pack == 1) scene.tema_mc.raiseToTop();
  });
}

void enterPackEnd(Scene& scene, const PackEnd& end) {
  scene.makeStickTransparent();
  // Copies the target frame, so end need not outlive the seven seconds.
  FadeTransition(scene, "sonn", 7s, [&scene, next = end.leadsTo] {
    scene.root->gotoFrame(next);
    scene.tema_mc.raiseToTop();
  });
}

}  // namespace vesk
