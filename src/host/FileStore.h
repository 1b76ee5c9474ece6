#pragma once

#include <string>
#include <vector>

#include "host/Folder.h"
#include "stage/Platform.h"

namespace vesk {

// Keeps each record as a file of `key=value` lines in one folder.
//
// Where a record's file lies is looked up at each save, and at the opening.
// Anything found there that is not a record of ours, a file with anything unreadable in it or
// something that is no file at all, is kept aside as NAME.unreadable-N before the first save
// replaces it. A file that could not be read at all, for want of rights say, is left exactly as it
// is, and the record is never saved in that run. A link that leads to a regular file stays a link,
// and its file is what is read and replaced.
//
// No record is saved in a file that another open record keeps, nor at a name that another's link
// passes through, nor with its draft where another's lies or leads, so that neither ever replaces
// the other. At each save and at each opening, every open record is looked up again in the order
// they were opened, along all the names that its own leads through now. One whose names or file a
// record opened before it has taken is given a new file at its own name in the data folder
// instead, and whatever stands there is set aside as above. If another's link passes through that
// name too, it is kept at NAME.own beside it, and `told` hears so; failing that, in memory, and its
// saves fail. A record whose place changes, for whatever reason, is saved at its new place at the
// next save of any record or call of saveUnsaved(); one that has to move off a file that an earlier
// one has taken, before that file is replaced. A save anywhere else removes the record's file at
// NAME.own, so that it stands only while it keeps what was saved last.
//
// The opening reads a record from where it was saved last, even if the links have changed since:
// from NAME.own while a file of its own stands there, or else from the file that its name leads to,
// unless another record has taken that file or a name on the way there; failing both, from its
// place. One read anywhere but at its place is saved there, as above.
//
// A record is read and written only where this copy of the game holds the folder that its file
// lies in: the data folder, which is held already, or a folder that a link leads into, which the
// store locks against other copies and holds for the rest of the run.
//
// A save writes the whole record to NAME.new beside the file, and renames that over the file, so
// that a kill or a power cut leaves the old record or the new one. A save that fails is tried again
// at the next flush of any record, and whenever saveUnsaved() is called. `told` hears of a failure
// once for each cause until the record is saved again, however the causes come in turn, and once
// more when it is.
class FileStore : public Store {
 public:
  // Without a folder the records work, but every save fails. The folder, which this copy holds,
  // outlives the store.
  FileStore(const Folder* folder, const DebugLog& debug, const DebugLog& told)
      : folder_(folder), debug_(debug), told_(told) {}

  // The record outlives neither the store nor the folder. Throws HostError if another copy of the
  // game holds the folder that its file lies in.
  std::unique_ptr<Record> open(std::string_view name) override;

  // Tries again to save each open record whose last flush failed. For whenever the game may soon
  // end: as it loses focus, goes to the background or quits.
  void saveUnsaved();

 private:
  class FileRecord;

  // Makes sure that this copy holds the folder. Throws HostError if another copy does.
  void hold(const Folder& folder);

  const Folder* folder_;
  const DebugLog& debug_;
  const DebugLog& told_;
  std::vector<Folder> held_;  // besides the data folder
  std::vector<FileRecord*> open_;
};

}  // namespace vesk
