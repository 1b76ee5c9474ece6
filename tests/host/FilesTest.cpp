/*
 * Checks which folder the program keeps its data in, that it gets made, and what is said when it
 * cannot be. dataFolderFor takes the three homes as arguments, so a table covers the choice.
 * dataFolder looks at the real environment and account, so its tests change the process around it.
 * Where that needs other mounts or another user, answerOf does it in a child and brings back path
 * and reason as one string.
 */
#include "host/Files.h"

#include <gmock/gmock.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>

#include "support/ChangedEnvironment.h"
#include "support/Child.h"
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
  // Only an absolute path counts, so "./" and "." are passed over just like null and empty ones.
  // The last two rows leave no candidate, which must give an empty path rather than a relative
  // one.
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
  const std::filesystem::path folder = dataFolder().path;
  EXPECT_EQ(folder, home.path / ".local/share/vesk/");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // Compared for equality, so any permission for the group or others fails it.
  EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
  EXPECT_STREQ(std::getenv("XDG_DATA_HOME"), "relative");
  EXPECT_TRUE(std::filesystem::is_empty(current.path));
  // The working directory belongs to the whole process, so later tests would otherwise start in
  // the temporary folder.
  std::filesystem::current_path(wasCurrent);
}

// As root the account's home is a real folder such as /root, so the child that looks for it covers
// it with a disk of its own, in mounts of its own.
TEST(DataFolder, IsMadeInTheAccountsHomeWhereHomeIsUnsetOrRelative) {
  if (geteuid() != 0) GTEST_SKIP() << "covering the account's home needs root";
  // The next getpwuid may overwrite this entry, so the home is copied into a path at once.
  const passwd* account = getpwuid(getuid());
  ASSERT_NE(account, nullptr);
  const std::filesystem::path accountHome = account->pw_dir;
  for (const std::optional<std::string>& home : {std::optional<std::string>(), {"relative"}}) {
    const std::optional<std::string> seen = answerOf([&]() -> std::string {
      // The order matters: new mounts first, then private ones, then the disk. Where mounts are
      // shared, the tmpfs would otherwise spread out of the child and cover the real home.
      if (unshare(CLONE_NEWNS) != 0 ||
          mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          mount("tmpfs", accountHome.c_str(), "tmpfs", 0, "size=64k") != 0) {
        return "no mounts of its own";
      }
      ChangedEnvironment environment;
      environment.set("XDG_DATA_HOME", std::nullopt);
      environment.set("HOME", home);
      const DataFolder folder = dataFolder();
      // With whyNone joined on, a match with "/root/.local/share/vesk/ made" also proves that no
      // reason was given.
      return folder.path.string() + (std::filesystem::is_directory(folder.path) ? " made" : "") +
             folder.whyNone;
    });
    ASSERT_TRUE(seen) << home.value_or("(unset)");
    if (seen == "no mounts of its own") GTEST_SKIP() << "this system gives no mounts of one's own";
    EXPECT_EQ(*seen, (accountHome / ".local/share/vesk/").string() + " made")
        << home.value_or("(unset)");
  }
}

TEST(DataFolder, ThatCannotBeMadeSaysWhy) {
  const TempFolder home;
  home.write("file", "");
  struct Case {
    std::string what;
    std::function<void()> prepare;  // in the child
    std::string why;
  };
  std::vector<Case> cases{
      {"a home that is a file", [&] { setenv("HOME", (home.path / "file").c_str(), 1); },
       "could not make " + (home.path / "file/.local").string() + ": Not a directory"},
  };
  if (geteuid() == 0) {
    // An account that the system does not know has no home.
    cases.push_back({"no home at all",
                     [] {
                       // Counts up to a user id without an account. If setuid fails the child
                       // ends, since going on as root would find root's home.
                       uid_t stranger = 54321;
                       while (getpwuid(stranger)) ++stranger;
                       if (setuid(stranger) != 0) _exit(2);
                       unsetenv("HOME");
                     },
                     "there is no home: HOME is unset or no absolute path, and the account has no "
                     "home either"});
  }
  for (const Case& test : cases) {
    const std::optional<std::string> seen = answerOf([&] {
      // This happens in the child, so the test's own environment stays as it was.
      unsetenv("XDG_DATA_HOME");
      test.prepare();
      const DataFolder folder = dataFolder();
      return folder.path.string() + '|' + folder.whyNone;
    });
    // Nothing may stand before the bar, so the path must be empty whenever there is a reason.
    EXPECT_EQ(seen, '|' + test.why) << test.what;
  }
}

}  // namespace
}  // namespace vesk
