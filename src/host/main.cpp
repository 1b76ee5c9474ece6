#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string_view>

#include "host/App.h"

namespace {

using namespace vesk;

// Discards standard error for as long as it lives.
class Hush {
 public:
  Hush() : saved_(dup(STDERR_FILENO)) {
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDERR_FILENO);
    close(nowhere);
  }
  Hush(const Hush&) = delete;
  Hush& operator=(const Hush&) = delete;
  ~Hush() {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

App start() {
  const char* debugging = SDL_getenv("VESK_DEBUG");
  if (debugging && std::string_view(debugging) == "1") {
    const DebugLog toStandardError([](const std::string& line) { std::cerr << line + '\n'; });
    return App({Assets::nearProgram(), dataFolder(), toStandardError});
  }
  // While SDL looks for a display and a sound card, the system's libraries complain of each one
  // that is not there. That would bury the one line of ours that matters.
  const Hush hush;
  return App({Assets::nearProgram(), dataFolder(), DebugLog()});
}

}  // namespace

int main(int /*argc*/, char* /*argv*/[]) {
  int status = EXIT_SUCCESS;
  try {
    start().run();
  } catch (const std::exception& failure) {
    std::cerr << "vesk: " << failure.what() << '\n';
    status = EXIT_FAILURE;
  }
  SDL_Quit();
  return status;
}
