// The program itself, as the player starts it.
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <filesystem>
#include <optional>
#include <sstream>

#include "support/TempFolder.h"

namespace vesk {
namespace {

// The lines that the game beside this program writes to standard error, with VESK_DEBUG set to
// `debugging` if it is not null. It finds no display, and ends. Its home is the folder that holds
// `dataHome`.
std::vector<std::string> standardErrorOf(const std::filesystem::path& dataHome,
                                         const char* debugging) {
  const std::filesystem::path game =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vesk";
  std::array<int, 2> ends{};
  if (pipe(ends.data()) != 0) return {"no pipe"};
  const pid_t child = fork();
  if (child == 0) {
    dup2(ends[1], STDERR_FILENO);
    close(ends[0]);
    close(ends[1]);
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "VESK_DEBUG"}) {
      unsetenv(name);
    }
    if (debugging) setenv("VESK_DEBUG", debugging, 1);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    setenv("HOME", dataHome.parent_path().c_str(), 1);  // for whatever else looks there
    // Should it find a display after all.
    alarm(30);
    execl(game.c_str(), game.c_str(), nullptr);
    _exit(127);
  }
  close(ends[1]);
  std::string output;
  std::array<char, 4096> block{};
  for (ssize_t got = 0; (got = read(ends[0], block.data(), block.size())) > 0;) {
    output.append(block.data(), static_cast<size_t>(got));
  }
  close(ends[0]);
  waitpid(child, nullptr, 0);
  std::vector<std::string> lines;
  std::istringstream stream(output);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Also while the game hushes the system's libraries, as it does unless VESK_DEBUG is 1.
TEST(AppProgram, SaysWhyTheProgressIsNotSavedOnceWhetherDebuggingOrNot) {
  const TempFolder home;
  home.write("file", "");
  const std::string told =
      "vesk: the progress is not saved, for want of a folder: could not make " +
      (home.path / "file/vesk").string() + ": Not a directory";
  for (const char* debugging : {static_cast<const char*>(nullptr), "0", "1"}) {
    const std::vector<std::string> lines = standardErrorOf(home.path / "file", debugging);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), told), 1)
        << (debugging ? debugging : "(unset)") << ": " << testing::PrintToString(lines);
    EXPECT_THAT(lines, testing::Contains(testing::HasSubstr("vesk: no display")));
  }
}

}  // namespace
}  // namespace vesk
