/*
 * Ties each frame of the root clip to the artwork that fills it and a script that runs on entry.
 * The constructor builds the parts of the game, defines the frames, and only then hangs the root
 * on the stage and sends it to the splash. From there the entry scripts hand control to the menu,
 * pages and level flow, which share one scene. Every script is wrapped by define(), so that
 * tidying comes first.
 */
#include "Main.h"

#include "art/MenuArt.h"
#include "art/PackArt.h"
#include "navigation/FadeTransition.h"
#include "shell/Splash.h"

namespace vesk {

// Members are built in the order of Main.h, and each is handed only members declared above it.
// Moving a declaration there could pass on an object that is not yet built.
Main::Main(Stage& stage, const Platform& platform, const Settings& settings)
    : scene_(stage, platform.audio, platform.debug),
      board_(scene_),
      c(makeGameConfetti(platform)),
      progress_(platform.store, platform.debug),
      leaderboard_(platform.gameServices, settings.leaderboardid, progress_, platform.debug),
      sound_(scene_, progress_),
      theme_(scene_, progress_),
      menu_(scene_, sound_, theme_, leaderboard_, platform.browser, settings),
      packSelect_(scene_, progress_, theme_),
      pages_(scene_, progress_),
      panels_(scene_),
      controls_(scene_, board_, panels_),
      success_(scene_, board_, *c, progress_, leaderboard_, panels_),
      levels_(scene_, board_, success_) {
  defineFrames();
  stage.root().addChild(scene_.root);
  stage.perspective = {.fieldOfView = 1, .centre = {240, 400}};
  scene_.root->gotoFrame(kSplashFrame);
}

// Each frame with its artwork and its entry script.
void Main::defineFrames() {
  // clang-format off
  define(kSplashFrame, art::splash,
         [this] { enterSplash(scene_, theme_, sound_, c, progress_, leaderboard_); });
  define(kMenuFrame, art::mainMenu, [this] { menu_.enter(); });
  define(kPackSelectFrame, PackSelect::artwork, [this] { packSelect_.enter(); });

  for (const LevelPage& page : levelPages()) {
    define(page.frame,
           [&page] { return PageScreen::artwork(page); },
           [this, &page] { pages_.enter(page); });
    if (!page.returnFade) continue;
    const auto [frame, clip] = *page.returnFade;
    define(frame,
           [&page, name = std::string(clip)] { return art::Clips{art::returnTransition(name, page.pack)}; },
           [this, &page] { enterReturnFade(scene_, page); });
  }

  for (const LevelRecord& level : allLevels()) {
    define(level.transitionFrame(),
           [&level] { return LevelFlow::transitionArtwork(level); },
           [this, &level] { levels_.enterTransition(level); });
    define(level.playFrame(),
           [this, &level] { return levels_.playArtwork(level); },
           [this, &level] { levels_.enterPlay(level); });
  }

  // Captured by value, as this list dies with the loop. The pages and level records above are
  // captured by reference, and so must outlive the frames.
  for (const PackEnd& end : {kEndOfPack2, kEndOfPack3}) {
    define(end.frame,
           [end] { return art::Clips{art::packEnd(end.pack, levelPack(end.pack).title)}; },
           [this, end] { enterPackEnd(scene_, end); });
  }
  // clang-format on
}

void Main::define(ScreenFrame frame, FramedClip::Artwork artwork, FramedClip::EntryScript script) {
  scene_.root->defineFrame(frame, std::move(artwork), [this, frame, script = std::move(script)] {
    tidyUpFor(frame);
    script();
  });
}

// Nothing cancels a pending press or a fade, so with quick fingers almost any frame can follow any
// other. Whatever must be true of a screen is therefore made true on entry, not left to the way in.
void Main::tidyUpFor(ScreenFrame frame) const {
  controls_.home_ekle();
  if (frame > kPackSelectFrame) theme_.enterLaterScreen();
  // On the remaining frames the board stays as the last screen left it, so a script that needs it
  // otherwise has to see to that itself.
  if (frame <= kPackSelectFrame || isPageFrame(frame)) board_.hide();
}

}  // namespace vesk
