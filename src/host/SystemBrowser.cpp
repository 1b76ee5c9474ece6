#include "host/SystemBrowser.h"

#ifdef __linux__
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <system_error>
#include <thread>
#endif

namespace vesk {

#ifdef __linux__

// SDL's own way hands the link over from a process in between, which ends well even when the
// opener could not be started, so that a failure would go unnoticed. posix_spawnp tells.
void SystemBrowser::open(const UrlRequest& request) {
  std::string url = request.url();
  std::string program = "xdg-open";
  std::array<char*, 3> arguments{program.data(), url.data(), nullptr};
  pid_t opener = 0;
  if (const int failure =
          posix_spawnp(&opener, program.c_str(), nullptr, nullptr, arguments.data(), environ)) {
    debug_.line("could not open a link: " + program + ": " + std::strerror(failure));
    return;
  }
  // A browser may take its time, so the game does not wait; but the opener must not stay behind
  // as a zombie.
  try {
    std::thread([opener] { waitpid(opener, nullptr, 0); }).detach();
  } catch (const std::system_error& failure) {
    debug_.line(std::string("the link's opener will not be reaped: ") + failure.what());
  }
}

#else

void SystemBrowser::open(const UrlRequest& request) {
  if (SDL_OpenURL(request.url().c_str()) != 0) {
    debug_.line(std::string("could not open a link: ") + SDL_GetError());
  }
}

#endif

}  // namespace vesk
