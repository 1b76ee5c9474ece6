// Files reached through an open folder rather than by their paths. A folder that is removed or
// moved while the game runs stays the one that the game opened, and nothing is ever written into a
// folder of the same name that has taken its place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vesk {

// Unless they say otherwise, these throw each failure as a std::system_error whose text names the
// path.

// An open descriptor, closed when this goes.
class Descriptor {
 public:
  // Takes over `descriptor`, or throws with errno's cause if it is negative.
  Descriptor(std::filesystem::path path, int descriptor);
  Descriptor(Descriptor&& other) noexcept;
  Descriptor& operator=(Descriptor&& other) noexcept;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor();

  int get() const { return descriptor_; }
  const std::filesystem::path& path() const { return path_; }

  // Durably, with all that was written to it.
  void sync() const;

 private:
  std::filesystem::path path_;
  int descriptor_;
};

class File {
 public:
  explicit File(Descriptor descriptor) : descriptor_(std::move(descriptor)) {}

  // As many bytes as there are, up to the size of `block`; 0 at the end.
  size_t read(std::span<char> block) const;
  void write(std::string_view bytes) const;
  void sync() const { descriptor_.sync(); }

 private:
  Descriptor descriptor_;
};

class Folder {
 public:
  static Folder open(const std::filesystem::path& path);

  const std::filesystem::path& path() const { return descriptor_.path(); }

  // The same folder, open once more.
  Folder duplicate() const;

  // The folder at `path`, which is taken from this one if it is relative. Nothing if there is
  // none.
  std::optional<Folder> folder(const std::filesystem::path& path) const;

  enum class Kind { nothing, file, other };

  // What stands at the name, and if that is a regular file, the file open to read. Opened once,
  // without following a link at the name and without waiting for a writer to a FIFO, and asked
  // what it is, so that nothing can take its place in between. A link is `other`.
  struct Opened {
    Kind kind;
    std::optional<File> file;
  };
  Opened openToRead(const std::string& name) const;

  // A new file, with the rights that the user's umask leaves. Fails if anything at all stands at
  // the name.
  File create(const std::string& name) const;

  // What a link at the name leads to. Nothing if no link stands there.
  std::optional<std::filesystem::path> linkTarget(const std::string& name) const;

  // What stands at the name; a link is `other`, whatever it leads to.
  Kind kindOf(const std::string& name) const;

  // Which of the filesystem's files, links and folders stands at the name, a link itself rather
  // than what it leads to. Every name of a file has the same identity. Nothing if nothing stands
  // there.
  struct Identity {
    std::uint64_t device;
    std::uint64_t node;
    bool operator==(const Identity&) const = default;
  };
  std::optional<Identity> identityOf(const std::string& name) const;

  enum class Naming { named, taken, gone };

  // Gives what stands at `from`, a link itself rather than what it leads to, the name `to` too: a
  // second name, which takes no room on the disk and leaves it in its place. Some filesystems have
  // no second names, and none has them for a folder; there it is moved. `taken` if anything stands
  // at `to` already, and `gone` if nothing stands at `from`.
  Naming addName(const std::string& from, const std::string& to) const;

  // Renames `from` over whatever file stands at `to`, in one step.
  void replace(const std::string& from, const std::string& to) const;

  // Removes the file or link at the name, if there is one. A folder there stays, and fails this.
  void remove(const std::string& name) const;
  // The same, for clearing up after a failure: whatever keeps it there is not told.
  void removeIfItCan(const std::string& name) const noexcept;

  // The names within it, durably.
  void sync() const { descriptor_.sync(); }

  // Whether both are open on the same folder, by whatever paths.
  bool sameAs(const Folder& other) const;

  enum class Lock { held, elsewhere, unsupported };

  // Locks it for this descriptor and its duplicates, for as long as one of them is open: `held`.
  // `elsewhere` if another descriptor holds the lock already, even one of this program's, and
  // `unsupported` on a filesystem that has no locks.
  Lock lock() const;

 private:
  explicit Folder(Descriptor descriptor) : descriptor_(std::move(descriptor)) {}

  [[noreturn]] void failAt(const std::string& name, int cause) const;

  Descriptor descriptor_;
};

}  // namespace vesk
