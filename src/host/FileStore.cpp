#include "host/FileStore.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <system_error>

#include "shell/KeyValueText.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Far longer than any record of ours, which is a few short lines. It also bounds what a strange
// file can carry forward.
constexpr size_t kLongestRecord = size_t{64} * 1024;

// As many as the system itself follows.
constexpr int kMostLinks = 40;

// Where a record's file lies.
struct Place {
  Folder folder;
  std::string name;
};

// The record's own name, unless a link stands there that leads, maybe through other links, to a
// regular file. Then it is that file, so that the link stays.
Place locate(const Folder& folder, const std::string& name) {
  Place followed{folder.duplicate(), name};
  for (int hop = 0; hop < kMostLinks; ++hop) {
    const std::optional<fs::path> target = followed.folder.linkTarget(followed.name);
    if (!target) break;
    std::optional<Folder> next = followed.folder.folder(target->parent_path());
    if (!next) break;  // a link to nothing
    followed = {std::move(*next), target->filename().string()};
  }
  if (followed.folder.kindOf(followed.name) == Folder::Kind::file) return followed;
  return {folder.duplicate(), name};
}

struct Found {
  std::string content;
  bool damaged = false;
};

// Nothing at all is a first start. Anything but a regular file counts as damaged, and is not read:
// a device may never end. Of a file longer than kLongestRecord, only the whole lines within that
// length are read, and it counts as damaged.
Found readRecord(const Place& place) {
  switch (place.folder.kindOf(place.name)) {
    case Folder::Kind::nothing:
      return {};
    case Folder::Kind::other:
      return {"", true};
    case Folder::Kind::file:
      break;
  }
  const File file = place.folder.openToRead(place.name);
  std::string content(kLongestRecord + 1, '\0');
  size_t size = 0;
  while (size < content.size()) {
    const size_t got = file.read(std::span(content).subspan(size));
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
  FileRecord(FileStore& store, std::string name) : store_(store), name_(std::move(name)) {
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
    } catch (const std::system_error& failure) {
      store_.debug_.line(std::string("could not save: ") + failure.what());
    }
  }

 private:
  void readFrom(const Folder& folder) {
    try {
      place_.emplace(locate(folder, name_));
      const Found found = readRecord(*place_);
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
    if (!place_) throw std::system_error(ENOENT, std::generic_category(), name_);
    std::string content;
    for (const auto& [key, value] : values_) content += key + '=' + std::to_string(value) + '\n';
    Draft draft(place_->folder, place_->name);
    draft.write(content);
    if (damaged_) keepAside();
    draft.replace(place_->name);
    place_->folder.sync();
  }

  std::string at(const std::string& name) const { return (place_->folder.path() / name).string(); }

  // Under the first free number. A second name takes no room on the disk, and leaves the file in
  // its place until the draft takes it. Some filesystems have no second names, and none has them
  // for a folder; there it is moved.
  void keepAside() {
    const auto& [folder, name] = *place_;
    for (int number = 1;; ++number) {
      const std::string aside = name + ".unreadable-" + std::to_string(number);
      int cause = folder.link(name, aside);
      if (cause != 0 && cause != EEXIST) cause = folder.moveToFreeName(name, aside);
      if (cause == 0) store_.debug_.line("kept an unreadable record as " + at(aside));
      if (cause == 0 || cause == ENOENT) {  // kept, or gone already
        damaged_ = false;
        return;
      }
      if (cause != EEXIST) throw std::system_error(cause, std::generic_category(), at(aside));
    }
  }

  FileStore& store_;
  std::string name_;
  std::optional<Place> place_;  // empty without a folder
  std::map<std::string, int, std::less<>> values_;
  bool damaged_ = false;    // what stands at the place is kept aside before the first save
  std::string unreadable_;  // why the record could not be read; it is then never saved
  bool unsaved_ = false;
};

std::unique_ptr<Record> FileStore::open(std::string_view name) {
  return std::make_unique<FileRecord>(*this, std::string(name));
}

void FileStore::saveUnsaved() {
  for (FileRecord* record : open_) record->saveIfUnsaved();
}

}  // namespace vesk
