/*
 * Builds the pack list, the level pages and the clips shown between screens. The caller supplies
 * most instance names and finds the clips by them later, so progress texts are created empty and
 * locks are drawn whatever the player has reached. Both screens are flat lists in stacking order,
 * where popups and covers follow what they lie on. The transitions are single groups built around
 * the stage's centre.
 */
#include "art/PackArt.h"

#include "art/MenuArt.h"
#include "art/PieceArt.h"

namespace vesk::art {
namespace {

constexpr Point kCentre{kMiddle, Stage::kHeight / 2};
constexpr int kColumns = 3;

ClipPtr heading(std::string_view title) {
  return at({kMiddle, 95}, text({std::string(title), 32, Weight::Bold}));
}

// Packs count from 1, so the cards stand at y 260, 430 and 600. At 146 high they leave gaps of 24,
// and the third ends at 673, again 24 above the lock popup.
ClipPtr packCard(const PackCard& card) {
  const ShapePtr shape = Shape::roundedRectangle(376, 146, 22);
  // Text starts at x -26. The white tile ends at -115 + 61 = -54, which leaves 28 px between them.
  const auto line = [](double y, std::string string, double size, Rgb colour) {
    return at({-26, y}, text({std::move(string), size, Weight::Bold, Align::Left}, colour));
  };
  // Empty until a caller writes to it. It sits in a group with a name of its own, so the holder
  // can be shown or hidden without touching the text.
  const ClipPtr progress = named(std::string(card.progressName), line(36, "", 20, kQuietInk));
  // The emblem is about 200 * 0.46 = 92 across in a tile of 122. The padlock is put on every card,
  // the first included. The press shadow comes last and so lies above the card's content, not
  // beneath it as on the menu's buttons.
  const Clips look{fill(shape, kCardGrey),
                   at({-115, 0}, fill(Shape::roundedRectangle(122, 122, 14), kWhite)),
                   at({-115, 0}, emblem(card.pack, 0.46)),
                   line(-38, "PACK " + std::to_string(card.pack), 14, kQuietInk),
                   line(-4, std::string(card.title), 32, kBlack),
                   group(std::string(card.progressHolderName), {progress}),
                   at({152, 36}, named("kilit", icon("Padlock", 28, kQuietInk))),
                   pressShadow(shape, 1)};
  return at({kMiddle, 90.0 + 170 * card.pack},
            touchable(shape, group(std::string(card.buttonName), look)));
}

// `engel` (barrier) with its two messages, `bir` (one) and `iki` (two). It stands below the cards,
// which stay within reach while it shows.
ClipPtr lockPopup(const std::vector<PackCard>& cards, int levelsToUnlock) {
  // Names the pack to work on and the pack it opens. Both messages stand in the same place, so
  // they would overprint each other if both were visible.
  const auto message = [&](std::string name, const PackCard& needed, const PackCard& locked) {
    const auto line = [](double y, std::string string, Weight weight) {
      return at({-112, y}, text({std::move(string), 19, weight, Align::Left}, kWhite));
    };
    const std::string task =
        "Solve " + std::to_string(levelsToUnlock) + " levels of " + std::string(needed.title);
    return group(std::move(name),
                 {line(-13, task, Weight::Bold),
                  line(13, "to open " + std::string(locked.title) + ".", Weight::Medium)});
  };
  // `at` throws when there are fewer than three cards. Pack 1 opens pack 2 in the first message,
  // and pack 2 opens pack 3 in the second.
  const ShapePtr shape = Shape::roundedRectangle(376, 76, 22);
  const Clips look{fill(shape, kBlack), at({-148, 0}, icon("Padlock", 32, kWhite)),
                   message("bir", cards.at(0), cards.at(1)),
                   message("iki", cards.at(1), cards.at(2))};
  return at({kMiddle, 735}, hidden(touchable(shape, group("engel", look))));
}

void addLevelButton(const PageButton& button, Point place, Clips& clips) {
  constexpr double kTileSize = 76;
  // The cover fills the button's whole touch area and hides its edge too.
  static const ShapePtr area = Shape::rectangle(88, 88);
  // Adds one clip, or two for a level that can be locked. The cover is a separate clip above the
  // button with the same touch area, so it takes the button's touches for as long as it is there.
  const std::string number = std::to_string(button.level);

  const Clips face{icon("Tile", kTileSize), text({number, 30, Weight::Bold}, kWhite)};
  clips.push_back(at(place, touchable(area, group(button.name, face))));
  if (button.coverName.empty()) return;
  const Clips cover{fill(area, kWhite), icon("Tile", kTileSize, kCardGrey),
                    icon("Padlock", 30, 0x949494)};
  clips.push_back(at(place, touchable(area, group(button.coverName, cover))));
}

ClipPtr arrow(std::string_view name, std::string_view libraryName, double x) {
  ClipPtr button = at({x, 730}, iconButton(std::string(name), libraryName, 72));
  button->addChild(icon("Ring", 60, kMidGrey));
  return button;
}

}  // namespace

Clips packSelect(const std::vector<PackCard>& cards, int levelsToUnlock) {
  // The popup follows the cards so that it lies above them, and the dark cover follows everything.
  Clips clips{heading("Choose a pack")};
  for (const PackCard& card : cards) clips.push_back(packCard(card));
  clips.push_back(lockPopup(cards, levelsToUnlock));
  clips.push_back(darkCover());
  return clips;
}

Clips levelPage(const Page& page) {
  // The page must have at least one button, as front() and back() are undefined on an empty list.
  // The label takes the first and last levels as they stand, so the buttons have to be in
  // ascending order.
  const std::string range = "Levels " + std::to_string(page.buttons.front().level) + " – " +
                            std::to_string(page.buttons.back().level);
  Clips clips{
      heading(page.title), at({kMiddle, 133}, text({range, 17, Weight::Bold}, kQuietInk)),
      at({405, 95}, emblem(page.pack, 0.22)),
      at({kMiddle, 730}, named(std::string(page.progressName), text({"", 26, Weight::Bold})))};
  for (size_t i = 0; i < page.buttons.size(); ++i) {
    // Fills row by row. Button i = 4 gets row 1 and column 1, which puts it at (240, 320). Areas
    // of 88 stand 120 apart across and 100 down, so they never meet.
    const auto [row, column] = std::div(static_cast<int>(i), kColumns);
    addLevelButton(page.buttons[i], {120.0 + 120 * column, 220.0 + 100 * row}, clips);
  }
  if (!page.backArrowName.empty()) clips.push_back(arrow(page.backArrowName, "Arrow_back", 90));
  if (!page.nextArrowName.empty()) clips.push_back(arrow(page.nextArrowName, "Arrow_next", 390));
  return clips;
}

ClipPtr levelTransition(std::string name, int pack, std::string_view title, int level) {
  // The parts are placed around the group's origin, which lies on the stage's centre, so scaling
  // or turning the clip keeps it centred.
  return at(kCentre, group(std::move(name),
                           {at({0, -130}, emblem(pack, 0.4)),
                            at({0, -46}, text({std::string(title), 26, Weight::Bold}, kQuietInk)),
                            at({0, 44}, text({std::to_string(level), 128, Weight::Bold}))}));
}

ClipPtr returnTransition(std::string name, int pack) {
  // The same emblem size as in levelTransition(), but here it stands in the very middle.
  return at(kCentre, group(std::move(name), {emblem(pack, 0.4)}));
}

ClipPtr packEnd(int pack, std::string_view title) {
  const std::string feat = "You have solved all of " + std::string(title) + ".";
  return at(kCentre, group("sonn", {at({0, -110}, emblem(pack, 0.9)),
                                    at({0, 60}, text({"Well done!", 52, Weight::Bold})),
                                    at({0, 116}, text({feat, 22}, kQuietInk))}));
}

}  // namespace vesk::art
