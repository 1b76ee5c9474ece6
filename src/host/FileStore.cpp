#include "host/FileStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <system_error>

#include "host/Files.h"
#include "shell/KeyValueText.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Far more keys than a record of ours holds, so that a file full of strange keys is not carried
// forward whole at every flush.
constexpr size_t kMostKeys = 64;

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

 private:
  [[noreturn]] void fail() const {
    throw std::system_error(errno, std::generic_category(), path_.string());
  }

  fs::path path_;
  int descriptor_;
};

void writeDurably(const fs::path& path, std::string_view content) {
  const Descriptor file(path, O_WRONLY | O_CREAT | O_TRUNC);
  file.write(content);
  file.sync();
}

class FileRecord : public Record {
 public:
  FileRecord(fs::path path, const DebugLog& debug) : path_(std::move(path)), debug_(debug) {
    const std::optional<std::string> content = readFile(path_);
    if (!content) {
      std::error_code ignored;
      damaged_ = fs::exists(path_, ignored);
      return;
    }
    // NUL padding at the end is no damage: the values before it are whole, and a copy of the file
    // would keep nothing that the record lacks.
    const KeyValueText text = KeyValueText::parse(*content);
    for (const auto& [key, value] : text.values) {
      const std::optional<int> number = parseWholeNumber(value);
      if (number && values_.size() < kMostKeys) values_[key] = *number;
    }
    damaged_ = !text.wellFormed || values_.size() != text.values.size();
  }

  std::optional<int> read(std::string_view key) const override {
    const auto found = values_.find(key);
    return found == values_.end() ? std::nullopt : std::optional(found->second);
  }

  void write(std::string_view key, int value) override { values_[std::string(key)] = value; }

  void flush() override {
    try {
      replaceFile();
    } catch (const std::system_error& failure) {
      debug_.line(std::string("could not save: ") + failure.what());
    }
  }

 private:
  fs::path sibling(const std::string& suffix) const { return path_.string() + suffix; }

  void replaceFile() {
    std::string content;
    for (const auto& [key, value] : values_) content += key + '=' + std::to_string(value) + '\n';

    const Descriptor folder(path_.parent_path(), O_RDONLY | O_DIRECTORY);
    const fs::path draft = sibling(".new");
    writeDurably(draft, content);
    if (damaged_) keepAside();
    fs::rename(draft, path_);
    folder.sync();
  }

  void keepAside() {
    int number = 1;
    while (fs::exists(sibling(".unreadable-" + std::to_string(number)))) ++number;
    const fs::path aside = sibling(".unreadable-" + std::to_string(number));

    // A copy where possible, so that there is no moment without a record.
    if (const std::optional<std::string> content = readFile(path_)) {
      writeDurably(aside, *content);
    } else if (fs::exists(path_)) {
      fs::rename(path_, aside);
    }
    damaged_ = false;
    debug_.line("kept an unreadable record as " + aside.string());
  }

  fs::path path_;
  const DebugLog& debug_;
  std::map<std::string, int, std::less<>> values_;
  bool damaged_ = false;
};

}  // namespace

std::unique_ptr<Record> FileStore::open(std::string_view name) {
  return std::make_unique<FileRecord>(folder_.empty() ? folder_ : folder_ / name, debug_);
}

}  // namespace vesk
