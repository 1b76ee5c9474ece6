#include "host/SystemBrowser.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "support/ChangedEnvironment.h"
#include "support/TempFolder.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The system's own program for links is replaced by whatever lies in `programs`.
class SystemBrowserTest : public testing::Test {
 protected:
  SystemBrowserTest() { environment.set("PATH", programs.path.string()); }

  // A stand-in that writes the number of its arguments and each of them on a line of its own, and
  // gives the file its name only once it is whole.
  void installRecordingOpener() const {
    const std::string writing = (programs.path / "arguments.tmp").string();
    programs.write("xdg-open", "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$#\" \"$@\" >" +
                                   writing + "\nmv " + writing + " " +
                                   (programs.path / "arguments").string() + "\n");
    chmod((programs.path / "xdg-open").c_str(), 0755);
  }

  // What the stand-in was given, once it has ended.
  std::vector<std::string> argumentsGiven() const {
    for (int waited = 0; waited < 500 && !std::filesystem::exists(programs.path / "arguments");
         ++waited) {
      SDL_Delay(10);
    }
    std::ifstream file(programs.path / "arguments");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }

  static bool hasChildren() {
    siginfo_t info{};
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
  }

  TempFolder programs;
  ChangedEnvironment environment;
  std::vector<std::string> logged;
  DebugLog debug{[this](const std::string& line) { logged.push_back(line); }};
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
    logged.clear();
    browser.open({.address = address});
    EXPECT_THAT(logged, ElementsAre(HasSubstr("could not open a link"))) << address.size();
  }
}

TEST_F(SystemBrowserTest, TheLinkArrivesAsOneArgumentAndTheOpenerIsReaped) {
  installRecordingOpener();
  const std::string address = "https://example.org/a b;$(touch gone)'\"|*";
  browser.open({.address = address, .variables = {{"t", "x y"}}});
  EXPECT_THAT(argumentsGiven(), ElementsAre("1", address + "?t=x%20y"));
  EXPECT_THAT(logged, testing::IsEmpty());
  for (int waited = 0; waited < 500 && hasChildren(); ++waited) SDL_Delay(10);
  EXPECT_FALSE(hasChildren());
}

}  // namespace
}  // namespace vesk
