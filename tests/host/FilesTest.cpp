#include "host/Files.h"

#include <gmock/gmock.h>

#include "support/ChangedEnvironment.h"
#include "support/TempFolder.h"

namespace vesk {
namespace {

TEST(DataFolder, IsInAnAbsoluteDataHomeOrElseUnderAnAbsoluteHomeOrElseTheAccountsHome) {
  struct Case {
    const char* dataHome;
    const char* home;
    const char* accountHome;
    std::filesystem::path folder;
  };
  const std::vector<Case> cases{
      {"/data", "/home/a", "/account", "/data/vesk/"},
      {nullptr, "/home/a", "/account", "/home/a/.local/share/vesk/"},
      {"", "/home/a", "/account", "/home/a/.local/share/vesk/"},
      {"relative", "/home/a", "/account", "/home/a/.local/share/vesk/"},
      {"./", "/home/a", "/account", "/home/a/.local/share/vesk/"},
      {nullptr, nullptr, "/account", "/account/.local/share/vesk/"},
      {nullptr, "", "/account", "/account/.local/share/vesk/"},
      {"", ".", "/account", "/account/.local/share/vesk/"},
      {nullptr, "home", "/account", "/account/.local/share/vesk/"},
      {nullptr, nullptr, nullptr, ""},
      {"data", "home", "account", ""},
  };
  for (const auto& [dataHome, home, accountHome, folder] : cases) {
    EXPECT_EQ(dataFolderFor(dataHome, home, accountHome), folder)
        << (dataHome ? dataHome : "(unset)") << ' ' << (home ? home : "(unset)") << ' '
        << (accountHome ? accountHome : "(unset)");
  }
}

// And it leaves the environment as it was, since the programs that the game starts inherit it.
TEST(DataFolder, IsMadeWhereTheRuleSaysAndNowhereElse) {
  const TempFolder home;
  const TempFolder current;
  const std::filesystem::path wasCurrent = std::filesystem::current_path();
  std::filesystem::current_path(current.path);  // where a relative data home would end up
  ChangedEnvironment environment;
  environment.set("HOME", home.path.string());
  environment.set("XDG_DATA_HOME", "relative");
  const std::filesystem::path folder = dataFolder();
  EXPECT_EQ(folder, home.path / ".local/share/vesk/");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
  EXPECT_STREQ(std::getenv("XDG_DATA_HOME"), "relative");
  EXPECT_TRUE(std::filesystem::is_empty(current.path));
  std::filesystem::current_path(wasCurrent);
}

}  // namespace
}  // namespace vesk
