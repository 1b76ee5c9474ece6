#pragma once

#include <filesystem>
#include <optional>

#include "host/Files.h"
#include "host/Folder.h"
#include "stage/Platform.h"

namespace vesk {

// Locks `folder` against other copies of the game, for as long as it or a duplicate is open. Each
// copy writes back all that it holds in memory, and would undo what another one saved. Throws
// HostError if another copy holds it. On a filesystem that has no locks it stays unlocked, and
// `told` says so.
void lockAgainstOtherCopies(const Folder& folder, const DebugLog& told);

// The folder of the saved records, held open and locked for as long as this lives. The records go
// through this folder and never by its path: a folder made anew at the same path, which another
// copy may lock, is never written to.
class LockedFolder {
 public:
  // Throws HostError if another copy holds the folder. Without a folder there is none here, and
  // `told` says why. On a filesystem that has no locks it is not locked, and `told` says so; a lock
  // that fails otherwise writes a debug line.
  LockedFolder(const DataFolder& where, const DebugLog& debug, const DebugLog& told);

  // Null if there is none. Valid for as long as this lives.
  const Folder* folder() const { return folder_ ? &*folder_ : nullptr; }

 private:
  std::optional<Folder> folder_;
};

}  // namespace vesk
