#include <fcntl.h>
#include <unistd.h>

#include <csignal>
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

// Lines for the player, which reach standard error even while it is hushed.
DebugLog toldOnStandardError() {
  const int standardError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);  // open until the end
  return DebugLog([standardError](const std::string& line) {
    const std::string text = "vesk: " + line + '\n';
    for (std::string_view rest = text; !rest.empty();) {
      const ssize_t written = write(standardError, rest.data(), rest.size());
      if (written <= 0) return;  // nowhere to say it
      rest.remove_prefix(static_cast<size_t>(written));
    }
  });
}

App start() {
  App::Options options{.assets = Assets::nearProgram(),
                       .dataFolder = dataFolder(),
                       .debug = DebugLog(),
                       .told = toldOnStandardError()};
  const char* debugging = SDL_getenv("VESK_DEBUG");
  if (debugging && std::string_view(debugging) == "1") {
    options.debug = DebugLog([](const std::string& line) { std::cerr << line + '\n'; });
    return App(options);
  }
  // While SDL looks for a display and a sound card, the system's libraries complain of each one
  // that is not there. That would bury the one line of ours that matters.
  const Hush hush;
  return App(options);
}

}  // namespace

int main(int /*argc*/, char* /*argv*/[]) {
  // Xlib writes to the X server's socket without asking the system to hold back the signal of a
  // broken pipe. A server that closes the connection once Xlib has found that it may write, and
  // before it does, would end the game there, with nothing saved and nothing said. Ignored, the
  // write fails, and the game hears that the connection is lost as at any other moment.
  std::signal(SIGPIPE, SIG_IGN);
  int status = EXIT_SUCCESS;
  try {
    start().run();
  } catch (const WindowClosed&) {
    // Said already, and nothing is unsaved yet.
  } catch (const std::exception& failure) {
    std::cerr << "vesk: " << failure.what() << '\n';
    status = EXIT_FAILURE;
  }
  SDL_Quit();
  return status;
}
