// Where the game's files are on this device.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vesk {

// The whole file, or nothing if it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Where the per-user folder for saved records lies by the XDG rule, in which a data home or a home
// that is no absolute path counts as unset. The home that the account has in the system is the last
// resort. Each may be null. Empty if there is no folder.
std::filesystem::path dataFolderFor(const char* dataHome, const char* home,
                                    const char* accountHome);

// Where the saved records lie, or why there is no folder for them.
struct DataFolder {
  DataFolder(std::filesystem::path at) : path(std::move(at)) {}
  static DataFolder none(std::string why);

  std::filesystem::path path;  // empty if there is none
  std::string whyNone;
};

// The folder for this user, made if need be.
DataFolder dataFolder();

class Assets {
 public:
  // Beside the program in a build, or in the share folder of an installation.
  static Assets nearProgram();

  explicit Assets(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  // Throws HostError if the file cannot be read.
  std::string read(const std::string& name) const;

  [[noreturn]] void reportBroken(const std::string& name, const std::string& why) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace vesk
