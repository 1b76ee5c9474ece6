#include "host/FileStore.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

#include "host/LockedFolder.h"
#include "shell/KeyValueText.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Far longer than any record of ours, which is a few short lines. It also bounds what a strange
// file can carry forward.
constexpr size_t kLongestRecord = size_t{64} * 1024;

// As many as the system itself follows.
constexpr int kMostLinks = 40;

// Where a record's file lies, and what stands there.
struct Place {
  Folder folder;
  std::string name;
  Folder::Kind kind;
  std::optional<Folder::Identity> identity;  // of the file, if it is one
};

// The record's own name in the data folder, unless a link stands there that leads, maybe through
// other links, to a regular file. Then it is that file, so that the link stays. Each link is
// followed from the folder that it lies in, as the system follows it.
Place locate(const Folder& data, const std::string& name) {
  Folder folder = data.duplicate();
  std::string followed = name;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    const std::optional<fs::path> target = folder.linkTarget(followed);
    if (!target) break;
    std::optional<Folder> next = folder.folder(target->parent_path());
    if (!next) break;  // a link to nothing
    folder = std::move(*next);
    followed = target->filename().string();
  }
  if (folder.kindOf(followed) == Folder::Kind::file) {
    return {std::move(folder), followed, Folder::Kind::file};
  }
  return {data.duplicate(), name, data.kindOf(name)};
}

struct Found {
  std::string content;
  bool damaged = false;
};

// Nothing at all is a first start. Anything but a regular file counts as damaged, and is not read:
// a device may never end. Nor is a place that was found to be `other`, whatever stands there by
// now. Of a file longer than kLongestRecord, only the whole lines within that length are read, and
// it counts as damaged.
Found readRecord(const Place& place) {
  if (place.kind == Folder::Kind::other) return {"", true};
  const Folder::Opened opened = place.folder.openToRead(place.name);
  switch (opened.kind) {
    case Folder::Kind::nothing:
      return {};
    case Folder::Kind::other:
      return {"", true};
    case Folder::Kind::file:
      break;
  }
  std::string content(kLongestRecord + 1, '\0');
  size_t size = 0;
  while (size < content.size()) {
    const size_t got = opened.file->read(std::span(content).subspan(size));
    if (got == 0) break;
    size += got;
  }
  content.resize(size);
  if (size <= kLongestRecord) return {std::move(content)};
  content.resize(content.find_last_of("\r\n", kLongestRecord - 1) + 1);
  return {std::move(content), true};
}

// The next content of a file, written beside it as FILE.new, and removed unless it takes the file's
// place. Always the same name, so that a kill leaves at most one draft.
class Draft {
 public:
  Draft(const Folder& folder, const std::string& file)
      : folder_(folder), name_(file + ".new"), file_(create(folder, name_)) {}
  Draft(const Draft&) = delete;
  Draft& operator=(const Draft&) = delete;
  ~Draft() {
    if (!placed_) folder_.removeIfItCan(name_);  // or the next draft removes it
  }

  void write(std::string_view content) const {
    file_.write(content);
    file_.sync();
  }

  // That of the file that takes the place.
  std::optional<Folder::Identity> identity() const { return folder_.identityOf(name_); }

  void replace(const std::string& file) {
    folder_.replace(name_, file);
    placed_ = true;
  }

 private:
  // Whatever file or link stands at the name is a leftover of a kill, or a stranger's; no draft of
  // this save either way, and never written through. A folder there fails the save.
  static File create(const Folder& folder, const std::string& name) {
    folder.remove(name);
    return folder.create(name);
  }

  const Folder& folder_;
  std::string name_;
  File file_;
  bool placed_ = false;
};

}  // namespace

class FileStore::FileRecord : public Record {
 public:
  FileRecord(FileStore& store, std::string name)
      : store_(store), name_(std::move(name)), file_(name_) {
    if (store_.folder_) readFrom(*store_.folder_);
    store_.open_.push_back(this);
  }
  FileRecord(const FileRecord&) = delete;
  FileRecord& operator=(const FileRecord&) = delete;
  ~FileRecord() override { std::erase(store_.open_, this); }

  std::optional<int> read(std::string_view key) const override {
    const auto found = values_.find(key);
    return found == values_.end() ? std::nullopt : std::optional(found->second);
  }

  void write(std::string_view key, int value) override { values_[std::string(key)] = value; }

  void flush() override {
    if (unreadable_.empty()) {
      unsaved_ = true;
    } else {
      store_.debug_.line("not saving " + name_ + ", which could not be read: " + unreadable_);
    }
    store_.saveUnsaved();
  }

  void saveIfUnsaved() {
    if (!unsaved_) return;
    try {
      save();
      unsaved_ = false;
      if (!toldFailures_.empty()) store_.told_.line("saved " + file_ + " again");
      toldFailures_.clear();
    } catch (const std::system_error& failure) {
      failed(failure.what(), failure.code().message());
    } catch (const std::runtime_error& failure) {  // no folder, or another copy's
      failed(failure.what(), failure.what());
    }
  }

 private:
  void readFrom(const Folder& data) {
    try {
      const Place place = placeIn(data);
      identity_ = place.identity;
      const Found found = readRecord(place);
      const KeyValueText text = KeyValueText::parse(found.content);
      for (const auto& [key, value] : text.values) {
        if (const std::optional<int> number = parseWholeNumber(value)) values_[key] = *number;
      }
      damaged_ = found.damaged || !text.wellFormed || values_.size() != text.values.size();
    } catch (const std::system_error& failure) {
      // Nothing was found wrong with it, so it is no first start either.
      unreadable_ = failure.what();
      values_.clear();
      store_.debug_.line("could not read " + name_ + ", which stays as it is: " + unreadable_);
    }
  }

  void save() {
    if (!store_.folder_) throw std::runtime_error("there is no folder for it");
    const Place place = placeIn(*store_.folder_);
    std::string content;
    for (const auto& [key, value] : values_) content += key + '=' + std::to_string(value) + '\n';
    Draft draft(place.folder, place.name);
    draft.write(content);
    const std::optional<Folder::Identity> saved = draft.identity();
    // Also whatever has taken the record's place since it was read: a link made to nothing, say.
    if (damaged_ || place.kind == Folder::Kind::other) keepAside(place);
    draft.replace(place.name);
    place.folder.sync();
    identity_ = saved;
  }

  // Where the record's file lies now, in a folder that this copy holds. `file_` names it, or the
  // record's name in the data folder if it cannot be found. A file that another open record was
  // last read from or saved in counts as a link to anything but a file: that record keeps it, and
  // this one is given a file of its own, so that neither saves over the other.
  Place placeIn(const Folder& data) {
    file_ = at(data, name_);
    Place place = locate(data, name_);
    if (place.kind == Folder::Kind::file) {
      place.identity = place.folder.identityOf(place.name);
      if (const FileRecord* user = userOf(place.identity)) {
        store_.debug_.line(name_ + " leads to the file of " + user->name_ +
                           ", so it is given a file of its own");
        place = {data.duplicate(), name_, Folder::Kind::other};
      }
    }
    file_ = at(place.folder, place.name);
    store_.hold(place.folder);
    return place;
  }

  // The open record of another name whose file it is, if any. One of the same name, opened anew
  // while the old one is still open, has no other place to go.
  const FileRecord* userOf(const std::optional<Folder::Identity>& identity) const {
    if (!identity) return nullptr;
    for (const FileRecord* record : store_.open_) {
      if (record->name_ != name_ && record->identity_ == identity) return record;
    }
    return nullptr;
  }

  // Each cause once, however the causes come in turn, until the record is saved again.
  void failed(const std::string& detail, const std::string& cause) {
    store_.debug_.line("could not save: " + detail);
    const std::string told = "could not save " + file_ + ": " + cause;
    if (toldFailures_.insert(told).second) store_.told_.line(told);
  }

  static std::string at(const Folder& folder, const std::string& name) {
    return (folder.path() / name).string();
  }

  // Under the first free number. A second name leaves the file in its place until the draft takes
  // it.
  void keepAside(const Place& place) {
    for (int number = 1;; ++number) {
      const std::string aside = place.name + ".unreadable-" + std::to_string(number);
      switch (place.folder.addName(place.name, aside)) {
        case Folder::Naming::named:
          store_.debug_.line("kept an unreadable record as " + at(place.folder, aside));
          [[fallthrough]];
        case Folder::Naming::gone:
          damaged_ = false;
          return;
        case Folder::Naming::taken:
          break;
      }
    }
  }

  FileStore& store_;
  std::string name_;
  std::string file_;  // the path that it was last read or saved at, or would have been
  std::optional<Folder::Identity> identity_;  // of the file that it was last read from or saved in
  std::map<std::string, int, std::less<>> values_;
  bool damaged_ = false;    // what was read is kept aside before the first save
  std::string unreadable_;  // why the record could not be read; it is then never saved
  bool unsaved_ = false;
  std::set<std::string> toldFailures_;  // each failure told, until a save lands
};

std::unique_ptr<Record> FileStore::open(std::string_view name) {
  return std::make_unique<FileRecord>(*this, std::string(name));
}

void FileStore::saveUnsaved() {
  for (FileRecord* record : open_) record->saveIfUnsaved();
}

void FileStore::hold(const Folder& folder) {
  if (folder.sameAs(*folder_)) return;
  for (const Folder& held : held_) {
    if (folder.sameAs(held)) return;
  }
  lockAgainstOtherCopies(folder, told_);
  held_.push_back(folder.duplicate());
}

}  // namespace vesk
