#include "host/SystemBrowser.h"

#include <mutex>

#ifdef __linux__
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>
#include <thread>
#endif

namespace vesk {

struct SystemBrowser::Log {
  std::mutex mutex;
  const DebugLog* debug = nullptr;  // null once the browser has gone

  void line(const std::string& text) {
    const std::scoped_lock hold(mutex);
    if (debug) debug->line(text);
  }

#ifdef __linux__
  // Waits for the opener to end, and says so if it failed.
  void reap(pid_t opener) {
    int status = 0;
    pid_t ended = 0;
    do {
      ended = waitpid(opener, &status, 0);
    } while (ended < 0 && errno == EINTR);
    if (ended < 0) return;  // then the outcome is not ours to know
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
      line("the link's opener failed: it exited with " + std::to_string(WEXITSTATUS(status)));
    } else if (WIFSIGNALED(status)) {
      line("the link's opener failed: signal " + std::to_string(WTERMSIG(status)) + " ended it");
    }
  }
#endif
};

SystemBrowser::SystemBrowser(const DebugLog& debug) : log_(std::make_shared<Log>()) {
  log_->debug = &debug;
}

SystemBrowser::~SystemBrowser() {
  const std::scoped_lock hold(log_->mutex);
  log_->debug = nullptr;
}

#ifdef __linux__

// SDL's own way hands the link over from a process in between, which ends well even when the
// opener could not be started, so that a failure would go unnoticed. posix_spawnp tells.
void SystemBrowser::open(const UrlRequest& request) {
  std::string url = request.url();
  std::string program = "xdg-open";
  std::array<char*, 3> arguments{program.data(), url.data(), nullptr};

  // The opener gets the standard three and nothing else that the game has open, whoever opened
  // it: a library need not mark its files to close, and the browser that the opener starts may
  // hold them for long after.
  posix_spawn_file_actions_t actions{};
  posix_spawn_file_actions_init(&actions);
  int failure = posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  // Nor does it keep the game's ignoring of a broken pipe, which a program started inherits: the
  // opener is a script, whose pipelines end by that signal.
  posix_spawnattr_t attributes{};
  posix_spawnattr_init(&attributes);
  sigset_t defaults{};
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  if (!failure) failure = posix_spawnattr_setsigdefault(&attributes, &defaults);
  if (!failure) failure = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t opener = 0;
  if (!failure) {
    failure =
        posix_spawnp(&opener, program.c_str(), &actions, &attributes, arguments.data(), environ);
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (failure) {
    log_->line("could not open a link: " + program + ": " + std::strerror(failure));
    return;
  }
  // A browser may take its time, so the game does not wait; but the opener must not stay behind
  // as a zombie, and its failure is worth a line.
  try {
    std::thread([opener, log = log_] { log->reap(opener); }).detach();
  } catch (const std::system_error& refusal) {
    log_->line(std::string("the link's opener will not be reaped: ") + refusal.what());
  }
}

#else

void SystemBrowser::open(const UrlRequest& request) {
  if (SDL_OpenURL(request.url().c_str()) != 0) {
    log_->line(std::string("could not open a link: ") + SDL_GetError());
  }
}

#endif

}  // namespace vesk
