#include "Neighbour.h"

#include <X11/Xlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace vesk::bench {
namespace {

constexpr double kSlowMilliseconds = 1;

// What the other process does all its life.
[[noreturn]] void neighbour(int ask, int answer) {
  Display* display = XOpenDisplay(nullptr);
  long long milliseconds = 0;
  // Nothing to ask for if the game's process has gone before it asked. A server that could not be
  // reached is told by no answer, once asked, so that the asking finds the pipe still open.
  if (read(ask, &milliseconds, sizeof milliseconds) != sizeof milliseconds || !display) _exit(1);

  double slow = 0;
  double slowest = 0;
  double answers = 0;
  const Clock::time_point start = Clock::now();
  const Clock::time_point end = start + std::chrono::milliseconds(milliseconds);
  for (Clock::time_point asked = start; asked < end; ++answers) {
    XSync(display, False);  // a round trip: the server has to answer before it returns
    const Clock::time_point answered = Clock::now();
    const double took = std::chrono::duration<double, std::milli>(answered - asked).count();
    if (took > kSlowMilliseconds) slow += took;
    slowest = std::max(slowest, took);
    asked = answered;
  }
  const std::array<double, 3> figures{100 * slow / millisecondsSince(start), slowest, answers};
  XCloseDisplay(display);
  _exit(write(answer, figures.data(), sizeof figures) == sizeof figures ? 0 : 1);
}

}  // namespace

void useRenderThreads(bool one) {
  if (one) {
    setenv("LP_NUM_THREADS", "1", 1);
  } else {
    unsetenv("LP_NUM_THREADS");
  }
}

Neighbour::Neighbour() {
  std::array<int, 2> asks{};
  std::array<int, 2> answers{};
  if (pipe(asks.data()) != 0) throw std::runtime_error("no pipe");
  if (pipe(answers.data()) != 0) {
    close(asks[0]);
    close(asks[1]);
    throw std::runtime_error("no pipe");
  }
  process_ = fork();
  if (process_ == 0) {
    close(asks[1]);
    close(answers[0]);
    neighbour(asks[0], answers[1]);
  }
  close(asks[0]);
  close(answers[1]);
  ask_ = asks[1];
  answer_ = answers[0];
  if (process_ < 0) {
    close(ask_);
    close(answer_);
    throw std::runtime_error("no process for another X client");
  }
}

Neighbour::~Neighbour() {
  close(ask_);  // which ends it if it has not been asked
  close(answer_);
  waitpid(process_, nullptr, 0);
}

Figures Neighbour::timeAnswers(std::chrono::milliseconds time) {
  const long long milliseconds = time.count();
  if (write(ask_, &milliseconds, sizeof milliseconds) != sizeof milliseconds) return {};
  std::array<double, 3> figures{};
  if (read(answer_, figures.data(), sizeof figures) != sizeof figures) return {};
  return {figures.begin(), figures.end()};
}

}  // namespace vesk::bench
