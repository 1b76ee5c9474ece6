/*
 * Runs the main menu: it plays the intro, then connects the controls to the pack selection, the
 * browser, the leaderboard and the info panel. The intro is a chain, in which the play button
 * grows first and its completion sends the other controls to their places. Touches are connected
 * at once, so the player can leave before the chain ends.
 */
#include "shell/MainMenu.h"

#include <array>

#include "art/Library.h"
#include "art/MenuArt.h"
#include "shell/ScreenFrame.h"

namespace vesk {
namespace {

struct Flight {
  std::string_view control;
  Point to;
  Seconds duration;
};

// The controls set off together and arrive by duration: `rate` after 1 s, `infoButton` and `tema`
// after 3.5 s. Where they start is not set here.
constexpr std::array<Flight, 6> kFlights{{
    {"sound", {82, 520}, 2500ms},
    {"share", {399, 666}, 1500ms},
    {"gameButton", {82, 666}, 2s},
    {"rate", {399, 520}, 1s},
    {"infoButton", {240, 420}, 3500ms},
    {"tema", {240, 735}, 3500ms},
}};

}  // namespace

void MainMenu::enter() {
  scene_.makeStickTransparent();
  sound_.enterMenu();
  theme_.enterMenu();
  playIntro();

  const Clip& root = *scene_.root;
  Clip& giris = root.child("giris");
  scene_.onPress(giris, "girr", [this] { girr(); });
  // An impatient press finds the button still small, and the controls behind it.
  root.child("girisArea").onTouchBegin.add("girr", [this, &giris](const Touch&) {
    scene_.pressFeedback(giris, [this] { girr(); });
  });
  scene_.onPress(root.child("share"), "shareClickHandler", [this] { shareClickHandler(); });
  scene_.onPress(root.child("rate"), "openRatePage", [this] { openRatePage(); });
  scene_.onPress(root.child("gameButton"), "gamecenter_click", [this] { gamecenter_click(); });
  Clip& infoButton = root.child("infoButton");
  infoButton.onTouchBegin.add("infoButtonCliked",
                              [this, &infoButton](const Touch&) { infoButtonCliked(infoButton); });
}

void MainMenu::playIntro() const {
  const Clip& root = *scene_.root;
  Tweens& tweens = scene_.tweens;
  Clip& giris = root.child("giris");  // entrance: the play button

  for (const Flight& flight : kFlights) root.child(flight.control).alpha = 0;
  // This runs about a second later, when the menu may have been left. The weak pointer is tied to
  // this visit's play button, so once that is destroyed the callback does not look for controls
  // that may be gone, nor disturb those of a later visit.
  const auto flyOut = [&root, &tweens, thisVisit = giris.weak_from_this()] {
    if (thisVisit.expired()) return;
    for (const auto& [control, to, duration] : kFlights) {
      tweens.to(root.child(control), {.place = to, .alpha = 1},
                {.duration = duration, .ease = Ease::StrongOut});
    }
  };

  tweens.fadeIn(root.child("logo"), {.duration = 4s, .delay = 200ms, .ease = Ease::BackOut});
  tweens.fadeIn(giris, {.duration = 1s, .delay = 100ms, .ease = Ease::BackOut});
  // The scale must be 0 before the tween below is created, so that the button grows from nothing.
  giris.scaleX = giris.scaleY = 0;
  tweens.to(giris, {.scale = art::kPlayButtonScale},
            {.duration = 1s, .ease = Ease::StrongOut, .onComplete = flyOut});
}

void MainMenu::girr() const { scene_.root->gotoFrame(kPackSelectFrame); }

void MainMenu::shareClickHandler() const {
  browser_.open({.address = settings_.shareEndpoint,
                 .variables = {{"u", settings_.APP_STORE_BASE_URI}, {"t", "vesk share"}},
                 .window = "_blank"});
}

void MainMenu::openRatePage() const { browser_.open({.address = settings_.APP_STORE_BASE_URI}); }

void MainMenu::infoButtonCliked(Clip& infoButton) const {
  scene_.audio.play(sounds::move);
  const int frame = infoButton.timeline.currentFrame();
  // Only a timeline resting at either end is started, so a press during the opening or closing
  // does not interfere with it. The sound plays either way.
  if (frame == art::kInfoClosedFrame || frame == art::kInfoOpenFrame) infoButton.timeline.play();
}

}  // namespace vesk
