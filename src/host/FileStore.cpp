#include "host/FileStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <system_error>

#include "host/Sdl.h"
#include "shell/KeyValueText.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Far more keys than a record of ours holds, so that a file full of strange keys is not carried
// forward whole at every flush. The keys that the game asks for or writes are its own, and do not
// count.
constexpr size_t kMostStrangeKeys = 64;

// Far longer than any record of ours, which is a few short lines.
constexpr size_t kLongestRecord = size_t{64} * 1024;

[[noreturn]] void fail(const fs::path& path) {
  throw std::system_error(errno, std::generic_category(), path.string());
}

// A new file, or -1 if anything at all stands at the name already (errno is EEXIST) or it cannot be
// made.
int createNew(const fs::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// Without following a link.
std::optional<struct stat> statusOf(const fs::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  return status;
}

// An open file or folder. Every failure is thrown as std::system_error.
class Descriptor {
 public:
  Descriptor(fs::path path, int flags)
      : path_(std::move(path)), descriptor_(::open(path_.c_str(), flags | O_CLOEXEC, 0644)) {
    if (descriptor_ < 0) fail();
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { ::close(descriptor_); }

  // Takes over one that is open already.
  static Descriptor adopt(fs::path path, int descriptor) {
    return {std::move(path), descriptor, nullptr};
  }

  const fs::path& path() const { return path_; }

  // As many bytes as there are, up to the size of `block`; 0 at the end.
  size_t read(std::span<char> block) const {
    for (;;) {
      const ssize_t got = ::read(descriptor_, block.data(), block.size());
      if (got >= 0) return static_cast<size_t>(got);
      if (errno != EINTR) fail();
    }
  }

  void write(std::string_view bytes) const {
    while (!bytes.empty()) {
      const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
      if (written < 0 && errno != EINTR) fail();
      if (written > 0) bytes.remove_prefix(static_cast<size_t>(written));
    }
  }

  void sync() const {
    if (::fsync(descriptor_) != 0) fail();
  }

  bool isRegularFile() const {
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) fail();
    return S_ISREG(status.st_mode);
  }

 private:
  Descriptor(fs::path path, int descriptor, std::nullptr_t /*adopted*/)
      : path_(std::move(path)), descriptor_(descriptor) {}

  [[noreturn]] void fail() const { vesk::fail(path_); }

  fs::path path_;
  int descriptor_;
};

// A new file beside the record, of the game's own making, that is removed unless it takes the
// record's place. Whatever stood at its name before is never written through.
class Draft {
 public:
  explicit Draft(const fs::path& record) : file_(create(record)) {}
  Draft(const Draft&) = delete;
  Draft& operator=(const Draft&) = delete;
  ~Draft() {
    if (!placed_) ::unlink(file_.path().c_str());
  }

  void write(std::string_view content) const {
    file_.write(content);
    file_.sync();
  }

  void replace(const fs::path& record) {
    if (::rename(file_.path().c_str(), record.c_str()) != 0) fail(record);
    placed_ = true;
  }

 private:
  static Descriptor create(const fs::path& record) {
    // Always the same name, so that a kill leaves at most one draft, which the next flush clears
    // away. A file or a link there is such a leftover or a stranger's, and no draft of this flush.
    const fs::path usual = record.string() + ".new";
    ::unlink(usual.c_str());
    if (const int file = createNew(usual); file >= 0) return Descriptor::adopt(usual, file);

    // Something that cannot simply be removed stands there, such as a folder.
    std::string unique = record.string() + ".new-XXXXXX";
    const int other = ::mkostemp(unique.data(), O_CLOEXEC);
    if (other < 0) fail(unique);
    ::fchmod(other, 0644);  // as the usual draft has, since it becomes the record
    return Descriptor::adopt(unique, other);
  }

  Descriptor file_;
  bool placed_ = false;
};

struct Found {
  std::string content;
  bool damaged = false;
};

// Reads nothing but a regular file, since a FIFO would hold up the start and a device may never
// end, and no more of it than kLongestRecord; of a longer file, the whole lines within that length.
// Anything else at the name, a link to nothing included, counts as damaged.
Found readRecord(const fs::path& path) {
  try {
    const Descriptor file(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (!file.isRegularFile()) return {"", true};
    std::string content(kLongestRecord + 1, '\0');
    size_t size = 0;
    while (const size_t got = file.read(std::span(content).subspan(size))) {
      size += got;
      if (size == content.size()) break;
    }
    content.resize(size);
    if (size <= kLongestRecord) return {std::move(content)};
    content.resize(content.find_last_of("\r\n", kLongestRecord - 1) + 1);
    return {std::move(content), true};
  } catch (const std::system_error& failure) {
    return {"", failure.code() != std::errc::no_such_file_or_directory || statusOf(path)};
  }
}

// Copies a regular file whole and durably; false if the name is taken. A copy that fails is
// removed, so that no part of one passes for the original.
bool copyToNewName(const fs::path& from, const fs::path& to) {
  const Descriptor source(from, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
  const int made = createNew(to);
  if (made < 0 && errno == EEXIST) return false;
  if (made < 0) fail(to);
  const Descriptor copy = Descriptor::adopt(to, made);
  try {
    std::array<char, 16384> block{};
    while (const size_t size = source.read(block)) copy.write({block.data(), size});
    copy.sync();
  } catch (const std::system_error&) {
    ::unlink(to.c_str());
    throw;
  }
  return true;
}

// False if the name is taken.
bool moveToNewName(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL) fail(to);
  // This filesystem cannot rename without replacing. Only the user could take the free name in
  // the meantime, since one copy of the game at a time saves in a folder.
  if (statusOf(to)) return false;
  if (::rename(from.c_str(), to.c_str()) != 0) fail(to);
  return true;
}

class FileRecord : public Record {
 public:
  FileRecord(fs::path path, const DebugLog& debug) : path_(std::move(path)), debug_(debug) {
    const Found found = readRecord(path_);
    // NUL padding at the end is no damage: the values before it are whole, and a copy of the file
    // would keep nothing that the record lacks.
    const KeyValueText text = KeyValueText::parse(found.content);
    for (const auto& [key, value] : text.values) {
      if (const std::optional<int> number = parseWholeNumber(value)) values_[key] = *number;
    }
    damaged_ = found.damaged || !text.wellFormed || values_.size() != text.values.size();
  }

  std::optional<int> read(std::string_view key) const override {
    ownKeys_.emplace(key);
    const auto found = values_.find(key);
    return found == values_.end() ? std::nullopt : std::optional(found->second);
  }

  void write(std::string_view key, int value) override {
    ownKeys_.emplace(key);
    values_[std::string(key)] = value;
  }

  void flush() override {
    try {
      replaceFile();
    } catch (const std::system_error& failure) {
      debug_.line(std::string("could not save: ") + failure.what());
    }
  }

 private:
  fs::path sibling(const std::string& suffix) const { return path_.string() + suffix; }

  // Beyond kMostStrangeKeys, the keys that the game has not touched go, the last by name first. The
  // file that held them counts as damaged, so that it is kept aside whole.
  void dropStrangeKeys() {
    size_t strangers = 0;
    for (auto key = values_.begin(); key != values_.end();) {
      if (!ownKeys_.contains(key->first) && ++strangers > kMostStrangeKeys) {
        key = values_.erase(key);
        damaged_ = true;
      } else {
        ++key;
      }
    }
  }

  void replaceFile() {
    dropStrangeKeys();
    std::string content;
    for (const auto& [key, value] : values_) content += key + '=' + std::to_string(value) + '\n';

    const Descriptor folder(path_.parent_path(), O_RDONLY | O_DIRECTORY);
    Draft draft(path_);
    draft.write(content);
    if (damaged_) keepAside();
    draft.replace(path_);
    folder.sync();
  }

  // At the first free number. Whatever stands at a number, a link to nothing too, stays as it is.
  void keepAside() {
    const std::optional<struct stat> status = statusOf(path_);
    if (!status) {
      if (errno != ENOENT) fail(path_);
      damaged_ = false;  // gone, and nothing to keep
      return;
    }
    for (int number = 1;; ++number) {
      const fs::path aside = sibling(".unreadable-" + std::to_string(number));
      if (placeAside(aside, S_ISREG(status->st_mode))) {
        damaged_ = false;
        debug_.line("kept an unreadable record as " + aside.string());
        return;
      }
    }
  }

  // False if something stands at `aside` already.
  bool placeAside(const fs::path& aside, bool isFile) const {
    // A second name needs no room on the disk, and leaves the record in its place until the draft
    // takes it. A link is linked itself, not what it leads to.
    if (::linkat(AT_FDCWD, path_.c_str(), AT_FDCWD, aside.c_str(), 0) == 0) return true;
    if (errno == EEXIST) return false;
    // Some filesystems have no second names, and none has them for a folder. A file is copied, so
    // that there is no moment without a record; anything else is no record, and is moved.
    return isFile ? copyToNewName(path_, aside) : moveToNewName(path_, aside);
  }

  fs::path path_;
  const DebugLog& debug_;
  std::map<std::string, int, std::less<>> values_;
  mutable std::set<std::string, std::less<>> ownKeys_;
  bool damaged_ = false;
};

}  // namespace

std::unique_ptr<Record> FileStore::open(std::string_view name) {
  return std::make_unique<FileRecord>(folder_.empty() ? folder_ : folder_ / name, debug_);
}

FolderLock::FolderLock(const fs::path& folder, const DebugLog& debug) {
  if (folder.empty()) {
    debug.line("no lock on the saved progress, which has no folder");
    return;
  }
  // On the folder itself, so that there is no lock file to leave behind. The system lets go of the
  // lock when the program ends, however it ends.
  descriptor_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;

  const int cause = errno;
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  if (cause == EWOULDBLOCK) {
    throw HostError("another copy of the game is already running on the saved progress in " +
                    folder.string());
  }
  debug.line("no lock on the saved progress in " + folder.string() + ": " + std::strerror(cause));
}

FolderLock::~FolderLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace vesk
