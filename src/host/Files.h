// Where the game's files are on this device.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vesk {

// The whole file, or nothing if it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

// The per-user folder for saved records, made if need be. Empty if there can be none.
std::filesystem::path dataFolder();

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
