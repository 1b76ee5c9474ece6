#include "host/Files.h"

#include <gmock/gmock.h>

#include "support/ChangedEnvironment.h"
#include "support/TempFolder.h"

namespace vesk {
namespace {

TEST(DataFolder, IsInTheDataHomeIfThatIsAbsoluteAndUnderHomeOtherwise) {
  const TempFolder home;
  const TempFolder elsewhere;
  const TempFolder current;
  const std::filesystem::path wasCurrent = std::filesystem::current_path();
  std::filesystem::current_path(current.path);  // where a relative data home would end up
  const std::filesystem::path underHome = home.path / ".local/share/vesk/";
  struct Case {
    std::optional<std::string> dataHome;
    std::filesystem::path folder;
  };
  const std::vector<Case> cases{{std::nullopt, underHome},
                                {"", underHome},
                                {"relative", underHome},
                                {"./", underHome},
                                {elsewhere.path.string(), elsewhere.path / "vesk/"}};
  for (const auto& [dataHome, folder] : cases) {
    ChangedEnvironment environment;
    environment.set("HOME", home.path.string());
    environment.set("XDG_DATA_HOME", dataHome);
    EXPECT_EQ(dataFolder(), folder) << dataHome.value_or("(unset)");
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
  }
  EXPECT_TRUE(std::filesystem::is_empty(current.path));
  std::filesystem::current_path(wasCurrent);
}

}  // namespace
}  // namespace vesk
