#include "host/LockedFolder.h"

#include <system_error>

#include "host/Sdl.h"

namespace vesk {

LockedFolder::LockedFolder(const std::filesystem::path& path, const DebugLog& debug) {
  if (path.empty()) {
    debug.line("no lock on the saved progress, which has no folder");
    return;
  }
  // On the folder itself, so that there is no lock file to leave behind. The system lets go of the
  // lock when the program ends, however it ends.
  try {
    folder_ = Folder::open(path);
    if (folder_->lock()) return;
  } catch (const std::system_error& failure) {
    debug.line(std::string("no lock on the saved progress: ") + failure.what());
    return;
  }
  throw HostError("another copy of the game is already running on the saved progress in " +
                  path.string());
}

}  // namespace vesk
