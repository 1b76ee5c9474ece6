/*
 * Draws small scenes through SDL's OpenGL drivers and judges them by pixels read back from a
 * screenshot. In each test shot puts a backdrop under the clips, flattens and draws them, and
 * returns the picture. Calling open again swaps in a window of another size. Several scenes are
 * drawn a second time under overlay, which must turn a colour into kWhite minus that colour.
 */
#include "host/Renderer.h"

#include <gmock/gmock.h>

#include "art/Kit.h"
#include "art/PieceArt.h"
#include "levels/Figure.h"
#include "screenshot/Screenshot.h"

namespace vesk {
namespace {

using namespace art;
using testing::ElementsAre;

constexpr Point kCentre{240, 400};

// The parameter is the name of SDL's render driver.
class RendererTest : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { open(480, 800); }
  // The hint holds for the whole process, so other suites would inherit this driver.
  void TearDown() override { SDL_ResetHint(SDL_HINT_RENDER_DRIVER); }

  void open(int width, int height) {
    // The renderer goes before the window that it was built on.
    renderer.reset();
    window.reset();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam().c_str());
    window = std::make_unique<Window>(width, height);
    renderer = std::make_unique<Renderer>(*window, Assets::nearProgram());
    // The hint is only a wish, and SDL may fall back to another driver, so the name is checked.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window->renderer(), &info);
    ASSERT_EQ(info.name, GetParam());
  }

  SurfacePtr shot(Clips clips, Rgb background = kWhite) {
    clips.insert(clips.begin(), backdrop("background", background));
    renderer->draw(flatten(*group("root", clips)));
    return screenshot(*window);
  }

  static ClipPtr overlay() { return inked(backdrop("overlay", kWhite)); }

  // Pieces on one spot, by their letters.
  static ClipPtr stack(std::string_view letters, double rotation = 0, Point place = kCentre) {
    ClipPtr all = at(place, group("stack"));
    // The order of kPieces decides what lies on top, not the order of the letters.
    for (const PieceKind kind : kPieces) {
      if (!Figure::parse(letters).pieces.contains(kind)) continue;
      all->addChild(blended(kPieceInfo[kind].blend, piece(kPieceInfo[kind].libraryName, "hit")))
          .rotation = rotation;
    }
    return all;
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
};

MATCHER_P(IsAbout, colour, "") {
  return std::ranges::all_of(std::array{0, 8, 16}, [&](int shift) {
    return std::abs(static_cast<int>(arg >> shift & 255) -
                    static_cast<int>(colour >> shift & 255)) <= 2;
  });
}

TEST_P(RendererTest, PiecesMixExactlyAndTheDarkThemeIsTheNegative) {
  const std::vector<std::pair<std::string, Rgb>> mixes{
      {"B", 0x00FFFF},  {"P", 0xFF00FF},   {"Y", 0xFFFF00}, {"BP", 0x0000FF}, {"BY", 0x00FF00},
      {"PY", 0xFF0000}, {"BPY", 0x000000}, {"S", 0x000000}, {"BC", 0xFF0000}, {"TA", 0xFFFFFF}};
  for (const auto& [letters, colour] : mixes) {
    EXPECT_EQ(pixelAt(*shot({stack(letters)}), kCentre), colour) << letters;
    EXPECT_EQ(pixelAt(*shot({stack(letters), overlay()}), kCentre), kWhite - colour) << letters;
  }
  // C lies above the overlay here: 0x00FFFF becomes 0xFF0000 under the overlay, and C turns it
  // back.
  EXPECT_EQ(pixelAt(*shot({stack("B"), overlay(), stack("C")}), kCentre), 0x00FFFF);
}

TEST_P(RendererTest, EachBlendWorksWithAlphaForShapesAndIconsUnderTheOverlayToo) {
  struct Case {
    Blend blend;
    Rgb colour;
    Rgb opaque;
    Rgb atAFifth;
  };
  // The background is 200, 100, 50. Multiply by 128, 255, 0 gives 100, 100, 0, and alpha 0.2 goes
  // a fifth of the way there: 180, 100, 40. Subtract scales its colour first, so green is 100 -
  // 0.2 * 200 = 60, where mixing in the clamped 0 would give 80.
  for (const auto [blend, colour, opaque, atAFifth] :
       {Case{Blend::Normal, 0x32C800, 0x32C800, 0xAA7828},
        {Blend::Multiply, 0x80FF00, 0x646400, 0xB46428},
        {Blend::Subtract, 0x32C800, 0x960032, 0xBE3C32},
        {Blend::Invert, 0x123456, 0x379BCD, 0xAB6F51},
        {Blend::Difference, 0xFF00FF, 0x3764CD, 0xAB6451}}) {
    for (const ClipPtr& clip : {fill(Shape::disc(50), colour), icon("Hand", 100, colour)}) {
      for (const auto& [alpha, expected] : {std::pair{1.0, opaque}, {0.2, atAFifth}}) {
        at(kCentre, blended(blend, faded(alpha, clip)));
        SCOPED_TRACE(testing::Message()
                     << "blend " << static_cast<int>(blend) << " alpha " << alpha);
        EXPECT_THAT(pixelAt(*shot({clip}, 0xC86432), kCentre), IsAbout(expected));
        EXPECT_THAT(pixelAt(*shot({clip, overlay()}, 0xC86432), kCentre),
                    IsAbout(kWhite - expected));
      }
    }
  }
}

TEST_P(RendererTest, ATintReachesChildren) {
  const ClipPtr parent = at(kCentre, group("parent", {fill(Shape::disc(50), 0x0000FF)}));
  // A quarter of full red is 0x40, and three quarters of the child's blue are 0xBF.
  parent->tint = {.red = 1, .amount = 0.25};
  EXPECT_THAT(pixelAt(*shot({parent}), kCentre), IsAbout(Rgb{0x4000BF}));
}

TEST_P(RendererTest, EdgesAreSmoothAndShapesCancelWithoutASeamAtAnySize) {
  for (const auto& [width, height] : {std::pair{480, 800}, {333, 777}, {1080, 2340}, {1013, 601}}) {
    open(width, height);
    // Black and white alone would be two colours, so four need blended pixels along the edges.
    EXPECT_GE(coloursIn(*shot({stack("S", 30)})).size(), 4);
    EXPECT_THAT(coloursIn(*shot({stack("BPYS", 30, {217, 540})})), ElementsAre(kWhite));
    // The block and the bar beside it make a square.
    EXPECT_THAT(coloursIn(*shot({stack("SK"), stack("D", 0, kCentre + Point{40, 0})})),
                ElementsAre(kWhite));
  }
}

TEST_P(RendererTest, TheMarginsTakeTheBackgroundAndShowNothingElse) {
  open(1000, 400);
  // The stage fits at half size, 240 wide, so it starts at x = (1000 - 240) / 2 = 380. The piece
  // is centred on that edge and would reach into the margin if it were not cut. Under the overlay
  // the piece is white and the background black.
  const SurfacePtr picture = shot({stack("S", 0, {0, 400}), overlay()});
  // Multisampling may smear the cut over one pixel.
  EXPECT_EQ(pixelAt(*picture, {378, 200}), kBlack);
  EXPECT_EQ(pixelAt(*picture, {380, 200}), kWhite);
  EXPECT_EQ(pixelAt(*picture, {999, 399}), kBlack);
}

TEST_P(RendererTest, TheGlowShowsAroundEveryPieceInBothThemesAndFadesOutwards) {
  for (const char letter : std::string_view("BPYSCTKDA")) {
    const ClipPtr clip = stack({&letter, 1});
    // A single letter makes a stack of one, so this is the piece itself.
    Clip& glowing = *clip->children().front();
    glowing.glow = {.blurX = 20, .blurY = 10, .strength = 0.5, .quality = 3, .growth = 1};
    const Point edge = kCentre + Point{0, 60};
    const SurfacePtr light = shot({clip});
    // Comparing whole colours weighs red first: below 0xB00000 means a red under 0xB0. The glow
    // must be strong 1 below the edge, faint at 6 and gone at 11.
    EXPECT_LT(pixelAt(*light, edge + Point{0, 1}), 0xB00000) << letter;
    EXPECT_GT(pixelAt(*light, edge + Point{0, 6}), 0xD00000) << letter;
    EXPECT_EQ(pixelAt(*light, edge + Point{0, 11}), kWhite) << letter;
    EXPECT_GT(pixelAt(*shot({clip, overlay()}), edge + Point{0, 1}), 0x500000) << letter;
    EXPECT_GT(pixelAt(*shot({overlay(), clip}), edge + Point{0, 1}), 0x500000) << letter;
  }
}

INSTANTIATE_TEST_SUITE_P(Drivers, RendererTest, testing::Values("opengl", "opengles2"),
                         [](const auto& driver) { return driver.param; });

}  // namespace
}  // namespace vesk
