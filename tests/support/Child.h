// Work done in a child process, which may change what a test must not: its rights, its mounts, the
// calls that the system allows it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <functional>
#include <optional>
#include <string>

namespace vesk {

// What `work` returns in a child process, a few lines at most, or nothing if the child did not end
// well within a few seconds.
inline std::optional<std::string> answerOf(const std::function<std::string()>& work) {
  std::array<int, 2> ends{};
  if (pipe(ends.data()) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    try {
      const std::string answer = work();
      if (write(ends[1], answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) {
        _exit(1);
      }
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  close(ends[1]);
  int status = 0;
  bool reaped = false;
  for (int waited = 0; waited < 500 && !reaped; ++waited) {
    reaped = waitpid(child, &status, WNOHANG) == child;
    if (!reaped) usleep(10'000);
  }
  if (!reaped) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  std::string answer;
  std::array<char, 4096> block{};
  for (ssize_t got = 0; (got = read(ends[0], block.data(), block.size())) > 0;) {
    answer.append(block.data(), static_cast<size_t>(got));
  }
  close(ends[0]);
  if (!reaped || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return answer;
}

}  // namespace vesk
