#include <gmock/gmock.h>

#include "host/Sdl.h"

int main(int argc, char* argv[]) {
  // The real renderer and the real mixer, but no display and no sound card.
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::InitGoogleMock(&argc, argv);
  const int status = RUN_ALL_TESTS();
  SDL_Quit();
  return status;
}
