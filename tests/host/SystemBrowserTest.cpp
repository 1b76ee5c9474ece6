#include "host/SystemBrowser.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <mutex>

#include "support/ChangedEnvironment.h"
#include "support/TempFolder.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The system's own program for links is replaced by whatever lies in `programs`.
class SystemBrowserTest : public testing::Test {
 protected:
  SystemBrowserTest() { environment.set("PATH", programs.path.string()); }

  // A stand-in that writes what `command` puts out to the file `name`, and gives the file its
  // name only once it is whole. Then it runs `end`.
  void installOpener(const std::string& command, const std::string& name,
                     const std::string& end = "") const {
    const std::string writing = (programs.path / (name + ".tmp")).string();
    std::filesystem::remove(programs.path / name);
    programs.write("xdg-open", "#!/bin/sh\nPATH=/usr/bin:/bin\n" + command + " >" + writing +
                                   "\nmv " + writing + " " + (programs.path / name).string() +
                                   "\n" + end + "\n");
    chmod((programs.path / "xdg-open").c_str(), 0755);
  }

  // It writes the number of its arguments and each of them on a line of its own.
  void installRecordingOpener() const { installOpener(R"(printf '%s\n' "$#" "$@")", "arguments"); }

  // What the stand-in wrote, once it has.
  std::vector<std::string> written(const std::string& name) const {
    for (int waited = 0; waited < 500 && !std::filesystem::exists(programs.path / name); ++waited) {
      SDL_Delay(10);
    }
    std::ifstream file(programs.path / name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }

  std::vector<std::string> argumentsGiven() const { return written("arguments"); }

  // The opener is waited for on a thread of its own, which writes a failure when it sees one.
  std::vector<std::string> loggedOnceThere() const {
    for (int waited = 0; waited < 500 && logged().empty(); ++waited) SDL_Delay(10);
    return logged();
  }

  std::vector<std::string> logged() const {
    const std::scoped_lock hold(loggedLock);
    return loggedLines;
  }

  void clearLog() {
    const std::scoped_lock hold(loggedLock);
    loggedLines.clear();
  }

  static void awaitNoChildren() {
    for (int waited = 0; waited < 500 && hasChildren(); ++waited) SDL_Delay(10);
  }

  static bool hasChildren() {
    siginfo_t info{};
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
  }

  TempFolder programs;
  ChangedEnvironment environment;
  mutable std::mutex loggedLock;
  std::vector<std::string> loggedLines;
  DebugLog debug{[this](const std::string& line) {
    const std::scoped_lock hold(loggedLock);
    loggedLines.push_back(line);
  }};
  SystemBrowser browser{debug};
};

TEST_F(SystemBrowserTest, ALinkThatCannotBeOpenedIsLogged) {
  struct Case {
    bool opener;
    std::string address;
  };
  const std::vector<Case> cases{{false, "https://example.org/store/vesk"},
                                {true, "https://example.org/" + std::string(200'000, 'x')}};
  for (const auto& [opener, address] : cases) {
    if (opener) installRecordingOpener();
    clearLog();
    browser.open({.address = address});
    EXPECT_THAT(logged(), ElementsAre(HasSubstr("could not open a link"))) << address.size();
  }
}

TEST_F(SystemBrowserTest, TheLinkArrivesAsOneArgumentAndTheOpenerIsReaped) {
  installRecordingOpener();
  const std::string address = "https://example.org/a b;$(touch gone)'\"|*";
  browser.open({.address = address, .variables = {{"t", "x y"}}});
  EXPECT_THAT(argumentsGiven(), ElementsAre("1", address + "?t=x%20y"));
  awaitNoChildren();
  EXPECT_FALSE(hasChildren());
  EXPECT_THAT(logged(), testing::IsEmpty());
}

// However the game came by a descriptor: the mixer, for one, opens the music without
// close-on-exec, as this test opens its file.
TEST_F(SystemBrowserTest, TheOpenerGetsNoDescriptorOfTheGamesAndItsFailureIsLoggedOnceReaped) {
  const std::filesystem::path held = programs.path / "held";
  programs.write("held", "");
  const int descriptor = open(held.c_str(), O_RDONLY);
  ASSERT_GE(descriptor, 0);
  struct Case {
    std::string end;
    std::string said;
  };
  const std::vector<Case> cases{{"exit 3", "the link's opener failed: it exited with 3"},
                                {"kill -KILL $$", "the link's opener failed: signal 9 ended it"}};
  for (const auto& [end, said] : cases) {
    // The shell's own descriptors, as $$ is the shell; ls would also show the folder it reads.
    installOpener("ls -l /proc/$$/fd", "descriptors", end);
    clearLog();
    browser.open({.address = "https://example.org/"});
    const std::vector<std::string> descriptors = written("descriptors");
    EXPECT_THAT(descriptors, testing::Contains(HasSubstr(" 0 -> "))) << end;
    EXPECT_THAT(descriptors, testing::Each(Not(HasSubstr(held.string())))) << end;
    EXPECT_THAT(loggedOnceThere(), ElementsAre(said));
    awaitNoChildren();
    EXPECT_FALSE(hasChildren()) << end;
  }
  close(descriptor);
}

// The game ignores a broken pipe, but the opener, a shell script, and the browser that it starts
// must end at one as programs do.
TEST_F(SystemBrowserTest, TheOpenerEndsAtABrokenPipeThoughTheGameDoesNot) {
  struct sigaction ignoring {};
  ignoring.sa_handler = SIG_IGN;
  struct sigaction before {};
  sigaction(SIGPIPE, &ignoring, &before);
  installOpener("grep SigIgn: /proc/$$/status", "ignored");
  browser.open({.address = "https://example.org/"});
  const std::vector<std::string> ignored = written("ignored");
  sigaction(SIGPIPE, &before, nullptr);
  ASSERT_THAT(ignored, ElementsAre(testing::StartsWith("SigIgn:")));
  const unsigned long long mask =
      std::stoull(ignored[0].substr(ignored[0].find_last_of(" \t")), nullptr, 16);
  EXPECT_EQ(mask & (1ULL << (SIGPIPE - 1)), 0U) << ignored[0];
  awaitNoChildren();
}

}  // namespace
}  // namespace vesk
