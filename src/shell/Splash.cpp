/*
 * Builds the confetti and runs the splash. The opening tween of `flat` is also the timer: its
 * completion moves the root to the menu frame.
 */
#include "shell/Splash.h"

#include "shell/ScreenFrame.h"

namespace vesk {

std::shared_ptr<Confetti> makeGameConfetti(const Platform& platform) {
  const std::vector<Rgb> colors{0xFF0000, 0xFF00FF, 0xCC0000, 0x00FFFF, 0x00FF00, 0xFF0000,
                                0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF0000, 0x00FFFF};
  auto c = std::make_shared<Confetti>(
      platform.random, platform.debug,
      Confetti::Attributes{
          .width = Stage::kWidth, .height = Stage::kHeight, .colors = colors, .maxPieces = 40});
  c->name = "c";
  c->place.y = -21;
  c->blend = Blend::Difference;
  c->visible = false;
  return c;
}

void enterSplash(Scene& scene, const Theme& theme, const SoundSetting& sound,
                 const std::shared_ptr<Confetti>& c, SavedProgress& progress,
                 Leaderboard& leaderboard) {
  const auto onFinishTween = [&scene] {
    scene.root->gotoFrame(kMenuFrame);
    scene.debug.line("gittim");  // I went
  };
  scene.tweens.to(scene.root->child("flat"), {.alpha = 1},
                  {.duration = 4100ms, .ease = Ease::BackOut, .onComplete = onFinishTween});
  // Added as an ordinary child, not as artwork of the frame, so it stays when the root moves on to
  // the menu.
  scene.root->addChild(c);
  // Loading precedes the theme and the sound, because both read their saved values as they start.
  progress.load();
  theme.enterSplash();
  sound.enterSplash();
  leaderboard.setUp();
}

}  // namespace vesk
