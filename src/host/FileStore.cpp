#include "host/FileStore.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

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

// A name in a folder.
struct Spot {
  Folder folder;
  std::string name;
};

// Where a record's file lies, and what stands there.
struct Place {
  // Every name on the way from the record's name, the last being where the file lies.
  std::vector<Spot> way;
  Folder::Kind kind;
  std::optional<Folder::Identity> identity;  // of the file, if it is one

  const Folder& folder() const { return way.back().folder; }
  const std::string& name() const { return way.back().name; }
};

// The name in the data folder, and what stands there, without following a link.
Place placeAt(const Folder& data, const std::string& name) {
  const Folder::Kind kind = data.kindOf(name);
  const std::optional<Folder::Identity> identity =
      kind == Folder::Kind::file ? data.identityOf(name) : std::nullopt;
  std::vector<Spot> way;
  way.push_back({data.duplicate(), name});
  return {std::move(way), kind, identity};
}

// The record's own name in the data folder, unless a link stands there that leads, maybe through
// other links, to a regular file. Then it is that file, so that the link stays. Each link is
// followed from the folder that it lies in, as the system follows it.
Place locate(const Folder& data, const std::string& name) {
  std::vector<Spot> way;
  way.push_back({data.duplicate(), name});
  for (int hop = 0; hop < kMostLinks; ++hop) {
    const Spot& last = way.back();
    const std::optional<fs::path> target = last.folder.linkTarget(last.name);
    if (!target) break;
    std::optional<Folder> next = last.folder.folder(target->parent_path());
    if (!next) break;  // a link to nothing
    way.push_back({std::move(*next), target->filename().string()});
  }
  const Spot& end = way.back();
  if (end.folder.kindOf(end.name) != Folder::Kind::file) return placeAt(data, name);
  const std::optional<Folder::Identity> identity = end.folder.identityOf(end.name);
  return {std::move(way), Folder::Kind::file, identity};
}

// What a save writes beside the file, as NAME.new, before it takes the file's place.
constexpr std::string_view kDraft = ".new";

// A read at a place goes through the names on its way; a save writes its draft beside the file too.
enum class Use { read, save };

// Whether `touched` holds for any name that the use of the place touches.
bool anyName(const Place& place, Use use,
             const std::function<bool(const Folder&, const std::string&)>& touched) {
  return std::ranges::any_of(place.way,
                             [&](const Spot& spot) { return touched(spot.folder, spot.name); }) ||
         (use == Use::save && touched(place.folder(), place.name() + std::string(kDraft)));
}

// The places that the records opened earlier have taken, each with its record's name.
class Claims {
 public:
  // The name of the record that has taken the place's file, or any name that the use of the place
  // touches, if any. A record takes every name that a save at its own place touches. A record of
  // the same name, opened anew while the old one is still open, takes its place after it.
  const std::string* holderOf(const Place& place, const std::string& record,
                              Use use = Use::save) const {
    for (const auto& [taken, holder] : taken_) {
      if (*holder == record) continue;
      if (place.identity && place.identity == taken->identity) return holder;
      const Place& theirs = *taken;  // a lambda may not name a structured binding
      const bool shared = anyName(place, use, [&](const Folder& folder, const std::string& name) {
        return anyName(theirs, Use::save,
                       [&](const Folder& takenFolder, const std::string& takenName) {
                         return name == takenName && folder.sameAs(takenFolder);
                       });
      });
      if (shared) return holder;
    }
    return nullptr;
  }

  void take(const Place& place, const std::string& record) { taken_.emplace_back(&place, &record); }

 private:
  std::vector<std::pair<const Place*, const std::string*>> taken_;
};

// A new file at the name in the data folder, unless a record opened earlier has taken the name.
// Whatever stands there is set aside first, unless it is a file that no such record has taken: the
// one that this record was saved in before, say.
std::optional<Place> newFileAt(const Folder& data, const std::string& name,
                               const std::string& record, const Claims& claims) {
  Place place = placeAt(data, name);
  if (place.kind == Folder::Kind::file && claims.holderOf(place, record)) {
    place.kind = Folder::Kind::other;  // a second name of a file taken
    place.identity.reset();
  }
  if (claims.holderOf(place, record)) return std::nullopt;
  return place;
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
  const Folder::Opened opened = place.folder().openToRead(place.name());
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
      : folder_(folder), name_(file + std::string(kDraft)), file_(create(folder, name_)) {}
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

// The name beside its own that a record takes when a record opened earlier has taken that too.
constexpr std::string_view kApart = ".own";

class FileStore::FileRecord : public Record {
 public:
  FileRecord(FileStore& store, std::string name)
      : store_(store), name_(std::move(name)), file_(pathOf(name_)) {
    if (store_.folder_) {
      Claims claims = settleOpen(store_);
      settle(claims);
      readFrom(claims);
    }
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

  void saveIfUnsaved(const Claims& claims) {
    if (!unsaved_) return;
    try {
      save(claims);
      unsaved_ = false;
      if (!toldFailures_.empty()) store_.told_.line("saved " + file_ + " again");
      toldFailures_.clear();
    } catch (const std::system_error& failure) {
      failed(failure.what(), failure.code().message());
    } catch (const std::runtime_error& failure) {  // no folder, no name of its own, another copy's
      failed(failure.what(), failure.what());
    }
  }

  // Looks up where each open record lies now, in the order they were opened, and returns what
  // they took.
  static Claims settleOpen(const FileStore& store) {
    Claims claims;
    for (FileRecord* record : store.open_) record->settle(claims);
    return claims;
  }

 private:
  // Takes the place that its name leads to now, unless a record opened earlier has taken any name
  // on the way there or the file at its end. Then it takes a new file at its own name in the data
  // folder, unless that name is taken too, and then one at a name beside it; failing that, it is
  // kept in memory. So neither replaces the other's file, and the next start, which looks up the
  // same way, finds each where it was saved.
  void settle(Claims& claims) {
    const Folder& data = *store_.folder_;
    std::optional<Place> place;
    const std::string* holder = nullptr;
    try {
      place = locate(data, name_);
      holder = claims.holderOf(*place, name_);
      if (holder) place = newFileAt(data, name_, name_, claims);
      if (holder && !place) place = newFileAt(data, name_ + std::string(kApart), name_, claims);
    } catch (const std::system_error&) {
      lookUp_ = std::current_exception();
      place_.reset();
      return;
    }
    lookUp_ = nullptr;
    if (!settled_ || !samePlace(place_, place)) moved(place, holder);
    settled_ = true;
    place_ = std::move(place);
    file_ = place_ ? at(place_->folder(), place_->name()) : pathOf(name_);
    inMemoryFor_ = holder && !place_ ? *holder : "";
    if (place_) claims.take(*place_, name_);
  }

  // Wherever it lay before, it is saved at its new place, so that the next start, which looks up
  // the same way, finds it there; and before the file that it lay in is replaced, should that be an
  // earlier record's now. Where another record's place made it move, it says where to.
  void moved(const std::optional<Place>& place, const std::string* holder) {
    if (settled_ && unreadable_.empty()) unsaved_ = true;
    if (!holder || !place) return;
    const std::string where = at(place->folder(), place->name());
    if (place->name() == name_) {
      store_.debug_.line(name_ + " leads to where " + *holder + " lies, so it is given " + where);
    } else {
      store_.told_.line(name_ + " is kept in " + where + ", since " + *holder +
                        " lies where its own name leads");
    }
  }

  static bool samePlace(const std::optional<Place>& one, const std::optional<Place>& other) {
    if (!one || !other) return !one && !other;
    return one->name() == other->name() && one->folder().sameAs(other->folder());
  }

  // Its file at NAME.own, unless another record has taken it. It stands only while it keeps what
  // was saved last, for a save anywhere else removes it.
  std::optional<Place> keptApart(const Claims& claims) const {
    Place apart = placeAt(*store_.folder_, name_ + std::string(kApart));
    if (apart.kind != Folder::Kind::file || claims.holderOf(apart, name_)) return std::nullopt;
    return apart;
  }

  // Where it was saved last: its file kept apart while that stands, or else the file that its name
  // leads to, unless another record has taken that file or a name on the way there. That file may
  // lie elsewhere than its place: where another's file has taken the name of its draft, say.
  std::optional<Place> savedLast(const Claims& claims) const {
    if (std::optional<Place> apart = keptApart(claims)) return apart;
    Place led = locate(*store_.folder_, name_);
    if (led.kind == Folder::Kind::file && !claims.holderOf(led, name_, Use::read)) return led;
    return std::nullopt;
  }

  // From where it was saved last, or failing that, from its place. Read anywhere but at its place,
  // it is saved there.
  void readFrom(const Claims& claims) {
    try {
      if (lookUp_) std::rethrow_exception(lookUp_);
      const std::optional<Place> saved = savedLast(claims);
      const std::optional<Place>& from = saved ? saved : place_;
      if (!from) return;  // nothing of its own to read
      store_.hold(from->folder());
      const Found found = readRecord(*from);
      const KeyValueText text = KeyValueText::parse(found.content);
      for (const auto& [key, value] : text.values) {
        if (const std::optional<int> number = parseWholeNumber(value)) values_[key] = *number;
      }
      damaged_ = found.damaged || !text.wellFormed || values_.size() != text.values.size();
      if (!samePlace(from, place_)) {
        unsaved_ = true;
        store_.debug_.line("read " + name_ + " from " + at(from->folder(), from->name()) +
                           ", where it was saved last, to save it in " + file_);
      }
    } catch (const std::system_error& failure) {
      // Nothing was found wrong with it, so it is no first start either.
      unreadable_ = failure.what();
      values_.clear();
      store_.debug_.line("could not read " + name_ + ", which stays as it is: " + unreadable_);
    }
  }

  void save(const Claims& claims) {
    if (!store_.folder_) throw std::runtime_error("there is no folder for it");
    if (lookUp_) std::rethrow_exception(lookUp_);
    if (!place_) {
      throw std::runtime_error("both names that it could take lie on the way to " + inMemoryFor_ +
                               ", so it is kept in memory");
    }
    const Place& place = *place_;
    store_.hold(place.folder());
    std::string content;
    for (const auto& [key, value] : values_) content += key + '=' + std::to_string(value) + '\n';
    // Older than this save once it lands, and the next start would read it.
    const std::optional<Place> apart = keptApart(claims);
    const bool leavesApart = apart && !samePlace(apart, place_);
    Draft draft(place.folder(), place.name());
    draft.write(content);
    if (leavesApart && damaged_) keepAside(*apart);  // which is then what was read
    // Also whatever has taken the record's place since it was read: a link made to nothing, say.
    if (damaged_ || place.kind == Folder::Kind::other) keepAside(place);
    draft.replace(place.name());
    place.folder().sync();
    if (leavesApart) {
      apart->folder().remove(apart->name());
      apart->folder().sync();
    }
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

  // Its own name in the data folder, if there is one.
  std::string pathOf(const std::string& name) const {
    return store_.folder_ ? at(*store_.folder_, name) : name;
  }

  // Under the first free number. A second name leaves the file in its place until the draft takes
  // it, or until it is removed.
  void keepAside(const Place& place) {
    for (int number = 1;; ++number) {
      const std::string aside = place.name() + ".unreadable-" + std::to_string(number);
      switch (place.folder().addName(place.name(), aside)) {
        case Folder::Naming::named:
          store_.debug_.line("kept an unreadable record as " + at(place.folder(), aside));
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
  std::string file_;            // the path of its place as last looked up, or of its own name
  std::optional<Place> place_;  // where it lies, as last looked up; none if only in memory
  bool settled_ = false;        // whether it was looked up at all
  std::exception_ptr lookUp_;   // why it could not be looked up the last time, if it could not
  std::string inMemoryFor_;     // the record whose place left none to this one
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
  const Claims claims = folder_ ? FileRecord::settleOpen(*this) : Claims();
  // The latest opened first: an earlier one may have taken the file that a later one was saved in,
  // which then has to be saved at its new place before that file is replaced.
  std::for_each(open_.rbegin(), open_.rend(),
                [&](FileRecord* record) { record->saveIfUnsaved(claims); });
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
