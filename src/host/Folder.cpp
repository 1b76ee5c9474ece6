/*
 * Turns POSIX file calls into operations relative to an open folder, with failures thrown as
 * std::system_error. A Descriptor owns the number that the system gave and closes it; File and
 * Folder each wrap one and add what can be done with it. Folder passes its descriptor to the *at
 * calls, so a name is looked up in the folder that was opened, wherever that has moved since.
 * Expected outcomes, such as a missing name or a lock held elsewhere, come back as values instead.
 * A replacement lasts through a power cut once the file was synced before replace() and the folder
 * after it.
 */
#include "host/Folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <system_error>
#include <utility>

namespace vesk {
namespace {

namespace fs = std::filesystem;

// The default cause is read at the call, before path.string() can disturb errno.
[[noreturn]] void fail(const fs::path& path, int cause = errno) {
  throw std::system_error(cause, std::generic_category(), path.string());
}

// No descriptor of ours passes to a program that the game starts.
constexpr int kOwnFlags = O_CLOEXEC | O_NOCTTY;

}  // namespace

Descriptor::Descriptor(fs::path path, int descriptor)
    : path_(std::move(path)), descriptor_(descriptor) {
  // A throw here skips the destructor, and a negative number leaves nothing to close.
  if (descriptor_ < 0) fail(path_);
}

// The source is left with -1, so that its destructor does not close the number that now belongs
// here.
Descriptor::Descriptor(Descriptor&& other) noexcept
    : path_(std::move(other.path_)), descriptor_(std::exchange(other.descriptor_, -1)) {}

// What this held passes to `other` and stays open, with any lock on it, until that goes.
Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  std::swap(path_, other.path_);
  std::swap(descriptor_, other.descriptor_);
  return *this;
}

Descriptor::~Descriptor() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

void Descriptor::sync() const {
  if (::fsync(descriptor_) != 0) fail(path_);
}

// An empty block also gives 0, which then does not mean the end.
size_t File::read(std::span<char> block) const {
  for (;;) {
    const ssize_t got = ::read(descriptor_.get(), block.data(), block.size());
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) fail(descriptor_.path());
  }
}

void File::write(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor_.get(), bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) fail(descriptor_.path());
    // The system may take less than it was given: if 4 of 10 bytes are written, the next round
    // starts at the fifth.
    if (written > 0) bytes.remove_prefix(static_cast<size_t>(written));
  }
}

Folder Folder::open(const fs::path& path) {
  return Folder(Descriptor(path, ::open(path.c_str(), O_RDONLY | O_DIRECTORY | kOwnFlags)));
}

// The copy shares its open file description with the original, and with it the lock; opening the
// path again would give a rival for that lock.
Folder Folder::duplicate() const {
  return Folder(Descriptor(path(), ::fcntl(descriptor_.get(), F_DUPFD_CLOEXEC, 0)));
}

std::optional<Folder> Folder::folder(const fs::path& path) const {
  // The system finds nothing at an empty path, so the folder itself is asked for as ".".
  const fs::path name = path.empty() ? "." : path;
  const int opened = ::openat(descriptor_.get(), name.c_str(), O_RDONLY | O_DIRECTORY | kOwnFlags);
  // ENOTDIR also covers a path that passes through a regular file. Other causes, such as missing
  // rights, throw in Descriptor.
  if (opened < 0 && (errno == ENOENT || errno == ENOTDIR)) return std::nullopt;
  return Folder(Descriptor(path.empty() ? this->path() : this->path() / path, opened));
}

Folder::Opened Folder::openToRead(const std::string& name) const {
  const int opened =
      ::openat(descriptor_.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | kOwnFlags);
  if (opened < 0 && errno == ENOENT) return {Kind::nothing, std::nullopt};
  // A link at the name, or a socket.
  if (opened < 0 && (errno == ELOOP || errno == ENXIO)) return {Kind::other, std::nullopt};
  Descriptor descriptor(path() / name, opened);
  struct stat status {};
  if (::fstat(descriptor.get(), &status) != 0) fail(descriptor.path());
  // A folder or a FIFO opens without error under these flags, so success alone does not prove a
  // regular file.
  if (!S_ISREG(status.st_mode)) return {Kind::other, std::nullopt};
  return {Kind::file, File(std::move(descriptor))};
}

File Folder::create(const std::string& name) const {
  // With a umask of 022 the file gets 0644.
  constexpr mode_t kEveryoneMayReadAndWrite = 0666;  // less what the umask takes away
  return File(Descriptor(
      path() / name,
      ::openat(descriptor_.get(), name.c_str(),
               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | kOwnFlags, kEveryoneMayReadAndWrite)));
}

std::optional<fs::path> Folder::linkTarget(const std::string& name) const {
  std::array<char, PATH_MAX> target{};  // the system holds no longer link
  const ssize_t size = ::readlinkat(descriptor_.get(), name.c_str(), target.data(), target.size());
  // EINVAL means that something other than a link stands there.
  if (size < 0 && (errno == EINVAL || errno == ENOENT)) return std::nullopt;
  if (size < 0) failAt(name, errno);
  // readlinkat ends the text with no null, so its length must come from `size`.
  return fs::path(std::string(target.data(), static_cast<size_t>(size)));
}

Folder::Kind Folder::kindOf(const std::string& name) const {
  struct stat status {};
  if (::fstatat(descriptor_.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
    return S_ISREG(status.st_mode) ? Kind::file : Kind::other;
  }
  if (errno != ENOENT) failAt(name, errno);
  return Kind::nothing;
}

std::optional<Folder::Identity> Folder::identityOf(const std::string& name) const {
  struct stat status {};
  if (::fstatat(descriptor_.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
    // Both numbers are needed, as a node number is unique only within its device.
    return Identity{status.st_dev, status.st_ino};
  }
  if (errno != ENOENT) failAt(name, errno);
  return std::nullopt;
}

Folder::Naming Folder::addName(const std::string& from, const std::string& to) const {
  const int folder = descriptor_.get();
  int cause = ::linkat(folder, from.c_str(), folder, to.c_str(), 0) == 0 ? 0 : errno;
  // Any cause but EEXIST leads to the rename, whose own outcome then replaces it: for a missing
  // `from`, both calls give ENOENT and the answer is `gone`. RENAME_NOREPLACE keeps the rename
  // from overwriting `to`. After `named`, `from` may therefore still stand or not.
  if (cause != 0 && cause != EEXIST) {
    cause =
        ::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
  }
  switch (cause) {
    case 0:
      return Naming::named;
    case EEXIST:
      return Naming::taken;
    case ENOENT:
      return Naming::gone;
    default:
      failAt(to, cause);
  }
}

void Folder::replace(const std::string& from, const std::string& to) const {
  if (::renameat(descriptor_.get(), from.c_str(), descriptor_.get(), to.c_str()) != 0) {
    failAt(to, errno);
  }
}

// This may change errno, so a caller must have kept the cause of the first failure.
void Folder::removeIfItCan(const std::string& name) const noexcept {
  ::unlinkat(descriptor_.get(), name.c_str(), 0);
}

void Folder::remove(const std::string& name) const {
  if (::unlinkat(descriptor_.get(), name.c_str(), 0) != 0 && errno != ENOENT) failAt(name, errno);
}

bool Folder::sameAs(const Folder& other) const {
  struct stat mine {};
  struct stat theirs {};
  if (::fstat(descriptor_.get(), &mine) != 0) vesk::fail(path());
  if (::fstat(other.descriptor_.get(), &theirs) != 0) vesk::fail(other.path());
  return mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

Folder::Lock Folder::lock() const {
  // LOCK_NB makes a lock held elsewhere an immediate answer rather than a wait.
  if (::flock(descriptor_.get(), LOCK_EX | LOCK_NB) == 0) return Lock::held;
  if (errno == EWOULDBLOCK) return Lock::elsewhere;
  if (errno == ENOLCK) return Lock::unsupported;
  vesk::fail(path());
}

// `cause` is a copy taken before the path is joined, which may change errno.
void Folder::failAt(const std::string& name, int cause) const { vesk::fail(path() / name, cause); }

}  // namespace vesk
