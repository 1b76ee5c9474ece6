#include <gmock/gmock.h>

#include "host/Sdl.h"

#ifdef __SANITIZE_ADDRESS__
// The graphics driver keeps a few things for good. Unloading it would make them look like leaks of
// nobody's, so it stays loaded, and leaks are still reported for all other code.
extern "C" int dlclose(void* /*library*/) { return 0; }
extern "C" const char* __lsan_default_suppressions() { return "leak:_dri.so\nleak:libEGL_mesa.so"; }
#endif

int main(int argc, char* argv[]) {
  // The real renderer and the real mixer, but no display and no sound card.
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::InitGoogleMock(&argc, argv);
  const int status = RUN_ALL_TESTS();
  SDL_Quit();
  return status;
}
