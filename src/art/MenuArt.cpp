/*
 * Builds the splash, the main menu and the leaderboard's two panels as trees of named clips. A
 * list's order is its stacking order, so later clips lie above earlier ones. The small controls
 * are all built at the play button's own place and lie under it, so they have to be moved apart
 * before they can be seen. The sound and info buttons carry timelines whose frame functions redraw
 * them, so their look follows from the frame they stand on.
 */
#include "art/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/PieceArt.h"
#include "stage/Easing.h"

namespace vesk::art {
namespace {

constexpr Point kPlayButtonPlace{kMiddle, 590};
constexpr double kControlSize = 60;

// The three colours make a V.
ClipPtr logoFigure(double scale) {
  // About 56.6. Blue and yellow are then 80 apart along a side of the turned squares, so two sides
  // of 120 overlap in a strip 40 wide, while blue and purple share just a 40 by 40 corner.
  constexpr double kStep = 40 * std::numbers::sqrt2;  // two thirds of a side, along the diagonal
  return picture({{.libraryName = "Blue_square", .place = {-kStep, 0}, .rotation = 45},
                  {.libraryName = "Purple_square", .place = {kStep, 0}, .rotation = 45},
                  {.libraryName = "Yellow_square", .place = {0, kStep}, .rotation = 45}},
                 scale);
}

ClipPtr wordmark(double size) { return inked(text({"Vesk", size, Weight::Bold})); }

ClipPtr logo() {
  // A disc of 130 pressed to 9% of its height, about 12 px. The two ellipses lie in the same place
  // with the light one on top, and are told apart by name.
  const auto shadow = [](std::string name, Rgb colour) {
    ClipPtr ellipse = at({0, 101}, named(std::move(name), fill(Shape::disc(130), colour)));
    ellipse->scaleY = 0.09;
    return ellipse;
  };
  return group("logo", {shadow("shadow_black", 0x242424), shadow("shadow_white", 0xE6E6E6),
                        logoFigure(0.8), at({0, 152}, wordmark(64))});
}

// One of the small round buttons. They start behind the play button.
ClipPtr control(std::string name, ClipPtr face, std::string label) {
  // The touch area is a disc of 72 around a ring of 60, so a finger may miss the ring by 6 px on
  // either side.
  const Clips look{pressShadow(Shape::disc(kControlSize), 1.4),
                   icon("Ring", kControlSize, kMidGrey), inked(std::move(face)),
                   at({0, 45}, text({std::move(label), 14, Weight::Bold}, kMidGrey))};
  return at(kPlayButtonPlace, touchable(Shape::disc(72), group(std::move(name), look)));
}

ClipPtr soundSwitch() {
  const ClipPtr face = icon("Sound_off", 30);
  ClipPtr sound = control("sound", face, "Sound");
  // The frame function keeps a reference into the face's graphic. That graphic must go on holding
  // an Icon, and the face must live as long as this timeline. Frame 1 shows the sound as off,
  // frame 2 as on.
  sound->timeline.define(2, [&shown = std::get<Icon>(face->graphic)](int frame) {
    shown.name = frame == 1 ? "Sound_off" : "Sound_on";
  });
  return sound;
}

// A round button that unfolds into a card and folds up again.
ClipPtr infoButton() {
  constexpr double kWidth = 420;
  constexpr double kHeight = 112;
  const ClipPtr closed =
      group("closed", {icon("Ring", kControlSize, kMidGrey), inked(icon("Info_button", 30)),
                       at({0, 45}, text({"How to play", 14, Weight::Bold}, kMidGrey))});
  const ClipPtr card = inked(group("card"));
  const ClipPtr lines =
      inked(group("lines", {at({0, -28}, text({"Drag the shapes across the grid.", 18})),
                            text({"Where they overlap, colours mix or flip.", 18}),
                            at({0, 28}, text({"Match the picture to solve the level.", 18}))}));
  ClipPtr button = at(kPlayButtonPlace, group("infoButton", {closed, card, lines}));

  // Eleven steps each way, 22 frames in all. Frame 1 gives `open` = 1 - 11/11 = 0 and frame 12
  // gives 1. The last frame, 22, gives 1/11, one step short of the closed pose on frame 1.
  constexpr int kSteps = kInfoOpenFrame - kInfoClosedFrame;
  // The button is captured by reference, since an owning pointer to it inside its own timeline
  // would keep it alive for ever. The parts are its children and can be held by pointer.
  const auto pose = [&self = *button, closed, card, lines](int frame) {
    const double open = 1 - std::abs(frame - kInfoOpenFrame) / static_cast<double>(kSteps);
    const double grown = eased(Ease::GentleOut, open);
    // The touch area grows with the card, from 64 by 64 to 420 by 112, and the card is filled with
    // that same shape, so what is seen and what can be touched stay alike.
    self.area = Shape::roundedRectangle(std::lerp(64, kWidth, grown), std::lerp(64, kHeight, grown),
                                        std::lerp(30, 20, grown));
    card->graphic = Fill{self.area};
    // The card is opaque once a third open. The cap at 1 matters because the closed face takes the
    // rest, 1 - alpha. The lines wait until the card is three quarters open, so the first frame to
    // show them is 10, with 4 * 9/11 - 3 = 0.27.
    card->alpha = std::min(1.0, 3 * open);
    closed->alpha = 1 - card->alpha;
    lines->alpha = 4 * open - 3;
  };
  button->timeline.define(2 * kSteps, pose, {kInfoClosedFrame, kInfoOpenFrame});
  return button;
}

constexpr double kPlayButtonSize = 170;
constexpr double kPlayButtonReach = kPlayButtonSize + 10;

ClipPtr playButton() {
  const Clips look{pressShadow(Shape::disc(kPlayButtonSize - 2), 1.3),
                   inked(icon("Giris", kPlayButtonSize))};
  return at(kPlayButtonPlace, touchable(Shape::disc(kPlayButtonReach), group("giris", look)));
}

// Where the play button will take touches once it has grown, from the moment the menu is entered.
// It lies above the controls that start behind the button, and the grown button covers it.
ClipPtr playButtonArea() {
  // 180 * 0.8 = 144 across. The clip draws nothing and exists for its touch area.
  return at(kPlayButtonPlace,
            touchable(Shape::disc(kPlayButtonReach * kPlayButtonScale), group("girisArea")));
}

}  // namespace

Clips splash() {
  // The whole figure sits in one group that starts at alpha 0, so a single fade brings in logo and
  // name together.
  const Clips look{at({0, -60}, logoFigure(1.05)), at({0, 130}, wordmark(84))};
  return {at({kMiddle, 380}, faded(0, group("flat", look)))};
}

ClipPtr darkCover() { return backdrop("f3", kBlack); }

Clips mainMenu() {
  // The info button comes after sound, share, scores and rate, so its open card lies above them,
  // while the theme button stays above the card. The dark cover has to be last to hide everything.
  return {at({kMiddle, 165}, logo()),
          soundSwitch(),
          control("share", icon("Share", 30), "Share"),
          control("gameButton", icon("Game_button", 30), "Scores"),
          control("rate", icon("Rate", 30), "Rate"),
          infoButton(),
          control("tema", icon("Tema", 30), "Theme"),
          playButtonArea(),
          playButton(),
          darkCover()};
}

ClipPtr leaderboardPanel(std::optional<int> bestScore) {
  // No score gives a dash, whereas a score of 0 is shown as 0.
  const std::string score = bestScore ? std::to_string(*bestScore) : "–";
  const Clips look{faded(0.7, backdrop("dimmer", kBlack)),
                   fill(Shape::roundedRectangle(320, 280, 24), kWhite),
                   at({0, -92}, icon("Game_button", 44)),
                   at({0, -44}, text({"Your best score", 22, Weight::Bold})),
                   at({0, 18}, named("score", text({score, 68, Weight::Bold}))),
                   at({0, 78}, text({"on this device", 16}, kQuietInk)),
                   at({0, 112}, text({"Touch to close", 14, Weight::Bold}, kQuietInk))};
  return at({kMiddle, Stage::kHeight / 2},
            touchable(Shape::rectangle(Stage::kWidth, Stage::kHeight), group("leaderboard", look)));
}

ClipPtr signedInNotice() {
  // It gets no touch area of its own, unlike the leaderboard panel. It spans y 14 to 54.
  const Clips look{fill(Shape::roundedRectangle(400, 40, 19), kQuietInk),
                   text({"Signed in. Press Scores again to see yours.", 16, Weight::Bold}, kWhite)};
  return at({kMiddle, 34}, group("signedIn", look));
}

}  // namespace vesk::art
