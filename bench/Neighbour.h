// Another program on the same X server as the game: a process and a connection of its own, which
// asks the server one small question after another and times each answer. While anything holds
// the server, the answers wait.
#pragma once

#include <sys/types.h>

#include <chrono>

#include "Probes.h"

namespace vesk::bench {

// Mesa's processor renderer draws with one thread, or with as many as it likes. It reads this as
// its driver loads, which is when SDL's video starts; each probe has a process of its own.
void useRenderThreads(bool one);

class Neighbour {
 public:
  // Forks, and so must come before SDL starts any thread.
  Neighbour();
  Neighbour(const Neighbour&) = delete;
  Neighbour& operator=(const Neighbour&) = delete;
  ~Neighbour();

  // Asks for that long: the share of the time, in per cent, that went on answers slower than 1 ms,
  // the slowest answer in ms, and how many there were in all. Empty if the server could not be
  // reached. Once only, and from any thread.
  Figures timeAnswers(std::chrono::milliseconds time);

 private:
  pid_t process_ = -1;
  int ask_ = -1;     // ours to write
  int answer_ = -1;  // ours to read
};

}  // namespace vesk::bench
