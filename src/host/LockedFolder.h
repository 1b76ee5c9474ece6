#pragma once

#include <filesystem>
#include <optional>

#include "host/Folder.h"
#include "stage/Platform.h"

namespace vesk {

// The folder of the saved records, held open and locked against other copies of the game for as
// long as this lives. Each copy writes back all that it holds in memory, and would undo what
// another one saved. The records go through this folder and never by its path: a folder made anew
// at the same path, which another copy may lock, is never written to.
class LockedFolder {
 public:
  // Throws HostError if another copy holds the folder. Without a folder there is none here, and on
  // a filesystem that has no locks it is not locked; each writes a debug line.
  LockedFolder(const std::filesystem::path& path, const DebugLog& debug);

  // Null if there is none. Valid for as long as this lives.
  const Folder* folder() const { return folder_ ? &*folder_ : nullptr; }

 private:
  std::optional<Folder> folder_;
};

}  // namespace vesk
