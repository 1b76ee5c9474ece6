#pragma once

#include <filesystem>

#include "stage/Platform.h"

namespace vesk {

// Keeps each record as a file of `key=value` lines. A flush replaces the file in one step, so a
// kill or a power cut leaves the old record or the new one. A file with anything unreadable in it,
// or anything but a file at the record's name, is first kept aside as NAME.unreadable-N.
class FileStore : public Store {
 public:
  // With an empty folder the records work, but every flush fails.
  FileStore(std::filesystem::path folder, const DebugLog& debug)
      : folder_(std::move(folder)), debug_(debug) {}

  std::unique_ptr<Record> open(std::string_view name) override;

 private:
  std::filesystem::path folder_;
  const DebugLog& debug_;
};

// Keeps other copies of the game off the records in a folder for as long as it lives. Each copy
// writes back all that it holds in memory, and would undo what another one saved.
class FolderLock {
 public:
  // Throws HostError if another copy holds the folder. Without a folder, or on a filesystem that
  // has no locks, it holds nothing, and writes a debug line.
  FolderLock(const std::filesystem::path& folder, const DebugLog& debug);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  int descriptor_ = -1;
};

}  // namespace vesk
