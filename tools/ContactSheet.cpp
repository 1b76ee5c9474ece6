// Draws the target pictures of all levels onto one sheet, as the game draws them.
// Usage: vesk_contact_sheet FILE.png
#include <SDL_image.h>

#include <iostream>

#include "host/Renderer.h"
#include "screenshot/Screenshot.h"
#include "support/TestGame.h"

namespace vesk {
namespace {

void drawSheet(const char* file) {
  // The crop, centred across the 480-wide window (140 + 200 + 140), also sets the size of each
  // cell on the sheet.
  constexpr SDL_Rect kCaption{140, 20, 200, 320};
  constexpr int kColumns = LevelPage::kLevels;
  const int rows = static_cast<int>(levelPages().size());

  const Window window(480, 800);
  Renderer renderer(window, Assets::nearProgram());
  const SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, kColumns * kCaption.w, rows * kCaption.h,
                                                        24, SDL_PIXELFORMAT_RGB24));
  int index = 0;
  for (const LevelRecord& level : allLevels()) {
    // Each level gets a new game whose counters are full, so no level is locked and nothing
    // carries over from the previous picture.
    TestGame game(saveWith(60, 60, 15, 0, 0));
    game.openLevel(level.pack.number, level.number);
    game.wait(2s);
    renderer.draw(flatten(game.stage.root()));
    // Cells fill row by row: if there were 15 columns, index 17 would land at x 400, y 320.
    SDL_Rect slot{index % kColumns * kCaption.w, index / kColumns * kCaption.h};
    SDL_BlitSurface(screenshot(window).get(), &kCaption, sheet.get(), &slot);
    ++index;
  }
  if (IMG_SavePNG(sheet.get(), file) != 0) throw HostError::fromSdl(file);
}

}  // namespace
}  // namespace vesk

int main(int argc, char* argv[]) {
  try {
    if (argc != 2) throw std::invalid_argument("usage: vesk_contact_sheet FILE.png");
    // The final 0 keeps a driver already set in the environment; this must precede the window's
    // creation in drawSheet.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    vesk::drawSheet(argv[1]);
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
