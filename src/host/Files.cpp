#include "host/Files.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "host/Sdl.h"

namespace vesk {
namespace {

// Takes over a string from SDL, which may be null.
std::filesystem::path adopt(char* path) {
  const Owned<char, SDL_free> owned(path);
  return owned ? owned.get() : "";
}

}  // namespace

std::optional<std::string> readFile(const std::filesystem::path& path) {
  // Through SDL, because on a phone the assets lie inside the package.
  const Owned<SDL_RWops, SDL_RWclose> file(SDL_RWFromFile(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  SDL_ClearError();  // SDL tells a failed read from the end of the file only by its error text
  std::string content;
  std::array<char, 16384> block{};
  while (const size_t size = SDL_RWread(file.get(), block.data(), 1, block.size())) {
    content.append(block.data(), size);
  }
  if (*SDL_GetError() != '\0') return std::nullopt;
  return content;
}

std::filesystem::path dataFolderFor(const char* dataHome, const char* home,
                                    const char* accountHome) {
  const auto usable = [](const char* folder) {
    return folder && std::filesystem::path(folder).is_absolute();
  };
  if (usable(dataHome)) return std::filesystem::path(dataHome) / "vesk/";
  for (const char* eitherHome : {home, accountHome}) {
    if (usable(eitherHome)) return std::filesystem::path(eitherHome) / ".local/share/vesk/";
  }
  return {};
}

DataFolder DataFolder::none(std::string why) {
  DataFolder nowhere({});
  nowhere.whyNone = std::move(why);
  return nowhere;
}

DataFolder dataFolder() {
  const passwd* account = getpwuid(getuid());
  std::filesystem::path folder = dataFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                                               account ? account->pw_dir : nullptr);
  if (folder.empty()) {
    return DataFolder::none(
        "there is no home: HOME is unset or no absolute path, and the account "
        "has no home either");
  }
  // Each folder that is missing on the way is the user's alone, as data folders are.
  std::filesystem::path made;
  for (const std::filesystem::path& part : folder) {
    made /= part;
    if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      const std::string cause = std::generic_category().message(errno);
      return DataFolder::none("could not make " + made.string() + ": " + cause);
    }
  }
  return folder;
}

Assets Assets::nearProgram() {
  // Where SDL knows no program folder, it finds assets by their bare names.
  const std::filesystem::path program = adopt(SDL_GetBasePath());
  if (program.empty()) return Assets("");
  std::error_code ignored;
  const std::filesystem::path installed = (program / VESK_INSTALLED_ASSETS).lexically_normal();
  return Assets(std::filesystem::exists(installed, ignored) ? installed : program / "assets");
}

std::string Assets::read(const std::string& name) const {
  std::optional<std::string> content = readFile(folder_ / name);
  if (!content) throw HostError("cannot read the asset " + path(name));
  return std::move(*content);
}

void Assets::reportBroken(const std::string& name, const std::string& why) const {
  throw HostError("the asset " + path(name) + " is broken: " + why);
}

}  // namespace vesk
