#include "host/LockedFolder.h"

#include <system_error>

#include "host/Sdl.h"

namespace vesk {

void lockAgainstOtherCopies(const Folder& folder, const DebugLog& told) {
  switch (folder.lock()) {
    case Folder::Lock::held:
      return;
    case Folder::Lock::unsupported:
      told.line("no lock on " + folder.path().string() +
                ", whose filesystem has none: a second copy of the game could undo what this one "
                "saves there");
      return;
    case Folder::Lock::elsewhere:
      throw HostError("another copy of the game is already running on the saved progress in " +
                      folder.path().string());
  }
}

LockedFolder::LockedFolder(const DataFolder& where, const DebugLog& debug, const DebugLog& told) {
  const std::string nothingSaved = "the progress is not saved, for want of a folder: ";
  if (where.path.empty()) {
    told.line(nothingSaved + where.whyNone);
    return;
  }
  try {
    folder_ = Folder::open(where.path);
  } catch (const std::system_error& failure) {
    told.line(nothingSaved + failure.what());
    return;
  }
  // On the folder itself, so that there is no lock file to leave behind. The system lets go of the
  // lock when the program ends, however it ends.
  try {
    lockAgainstOtherCopies(*folder_, told);
  } catch (const std::system_error& failure) {
    debug.line(std::string("no lock on the saved progress: ") + failure.what());
  }
}

}  // namespace vesk
