#pragma once

#include <string>
#include <vector>

#include "host/Folder.h"
#include "stage/Platform.h"

namespace vesk {

// Keeps each record as a file of `key=value` lines in one folder.
//
// Opening a record reads its file. Anything found there that is not a record of ours, a file with
// anything unreadable in it or something that is no file at all, is kept aside as
// NAME.unreadable-N before the first save replaces it. A file that could not be read at all, for
// want of rights say, is left exactly as it is, and the record is never saved in that run. A link
// that leads to a regular file stays a link, and its file is what is read and replaced.
//
// A save writes the whole record to NAME.new beside the file, and renames that over the file, so
// that a kill or a power cut leaves the old record or the new one. A save that fails is tried again
// at the next flush of any record, and whenever saveUnsaved() is called.
class FileStore : public Store {
 public:
  // Without a folder the records work, but every save fails. The folder outlives the store.
  FileStore(const Folder* folder, const DebugLog& debug) : folder_(folder), debug_(debug) {}

  // The record outlives neither the store nor the folder.
  std::unique_ptr<Record> open(std::string_view name) override;

  // Tries again to save each open record whose last flush failed. For whenever the game may soon
  // end: as it loses focus, goes to the background or quits.
  void saveUnsaved();

 private:
  class FileRecord;

  const Folder* folder_;
  const DebugLog& debug_;
  std::vector<FileRecord*> open_;
};

}  // namespace vesk
