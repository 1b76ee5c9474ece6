#include "host/FileStore.h"

#include <gmock/gmock.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "host/Files.h"
#include "host/Sdl.h"
#include "shell/SavedProgress.h"
#include "support/Fakes.h"
#include "support/TempFolder.h"

namespace vesk {
namespace {

using namespace std::string_literals;

std::string recordWith(int pack1, int pack2 = 0) {
  return "level2count=" + std::to_string(pack2) +
         "\nlevel3count=0\nlevelcount=" + std::to_string(pack1) + "\nsoundcount=0\ntemacount=1\n";
}

// Lines "NAME=1" for NAME `prefix`000 onwards.
std::string keysFrom(const std::string& prefix, int count, int first = 0) {
  std::string lines;
  for (int key = first; key < first + count; ++key) {
    lines += prefix + std::to_string(1000 + key).substr(1) + "=1\n";
  }
  return lines;
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Runs `work` in a child process, and says whether it ended well within a few seconds. A regression
// then fails the test instead of hanging it, or filling the memory.
bool endsWellSoon(const std::function<void()>& work) {
  const pid_t child = fork();
  if (child == 0) {
#ifndef __SANITIZE_ADDRESS__
    // The sanitizer reserves more address space than this.
    size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t most = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{1} << 29);
    const rlimit memory{most, most};
    setrlimit(RLIMIT_AS, &memory);
#endif
    try {
      work();
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  for (int waited = 0; waited < 500; ++waited) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    usleep(10'000);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return false;
}

// A disk of its own, of the given size in kibibytes, for as long as this lives. Mounting it needs
// root.
class SmallDisk {
 public:
  explicit SmallDisk(int kibibytes)
      : mounted_(::mount("tmpfs", folder_.path.c_str(), "tmpfs", 0,
                         ("size=" + std::to_string(kibibytes) + "k").c_str()) == 0) {}
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.path.c_str(), MNT_DETACH);
  }

  bool mounted() const { return mounted_; }
  const std::filesystem::path& path() const { return folder_.path; }

 private:
  TempFolder folder_;
  bool mounted_;
};

// Makes a file append-only for as long as this lives, which also forbids a second name for it.
class AppendOnly {
 public:
  explicit AppendOnly(const std::filesystem::path& file)
      : file_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)), set_(change(FS_APPEND_FL)) {}
  AppendOnly(const AppendOnly&) = delete;
  AppendOnly& operator=(const AppendOnly&) = delete;
  ~AppendOnly() {
    if (set_) change(0);
    ::close(file_);
  }

  bool set() const { return set_; }

 private:
  bool change(int appendOnly) const {
    int flags = 0;
    if (ioctl(file_, FS_IOC_GETFLAGS, &flags) != 0) return false;
    flags = (flags & ~FS_APPEND_FL) | appendOnly;
    return ioctl(file_, FS_IOC_SETFLAGS, &flags) == 0;
  }

  int file_;
  bool set_;
};

class FileStoreTest : public testing::Test {
 protected:
  std::optional<std::string> file(const std::string& suffix = "") const {
    return readFile(folder.path / (name + suffix));
  }

  const std::string name = "vesk_local_data";
  std::error_code ignored;
  TempFolder folder;
  Lines log;
  DebugLog debug{[this](const std::string& line) { log.push_back(line); }};
  FileStore store{folder.path, debug};
  SavedProgress progress{store, debug};
};

TEST_F(FileStoreTest, AStartKeepsWhatItCanReadAndSetsADamagedFileAside) {
  struct Case {
    std::string found;
    std::string mended;
    bool damaged;
  };
  const std::vector<Case> cases{
      {"", recordWith(0), false},
      {"levelcount = 7\r\n\r\nlevel2count=2.9", recordWith(7, 2), false},
      {"levelcount=99999999999999999999\nlevel2count=-99999999999\n", recordWith(60, 0), false},
      {"levelcount=12abc\nlevel2count=5\n", recordWith(0, 5), true},
      {"levelcount=\nlevel2count=nan\n", recordWith(0), true},
      {"levelcount=3\nlevel2co", recordWith(3), true},
      {"levelcount=3\nlevelcount=4\n", recordWith(4), true},
      {"\0\0\xFF\xFE=\n=1\nlevelcount=9\n"s, recordWith(9), true},
      // The padding that a crash can leave at the end of a file.
      {"levelcount=7\0\0\0\0"s, recordWith(7), false},
      {"levelcount=7\n\0\0\0\0"s, recordWith(7), false},
      {"levelcount=7\rlevel2count=3\r", recordWith(7, 3), false},
      {"levelcount=7\r\rlevel2count=3", recordWith(7, 3), false},
      // Far more keys than a record of ours ever has: the game's own stay, and of the others
      // the first by name.
      {keysFrom("a", 100) + "levelcount=9\n", keysFrom("a", 64) + recordWith(9), true},
      // Far longer than any record of ours: only its whole lines up to that length are read.
      {"levelcount=7\n" + std::string(70000, '#') + "\nlevel2count=3\n", recordWith(7), true},
  };
  int keptAside = 0;
  for (const auto& [found, mended, damaged] : cases) {
    folder.write(name, found);
    progress.load();
    EXPECT_EQ(file(), mended) << found;
    const auto aside = file(".unreadable-" + std::to_string(keptAside + 1));
    EXPECT_EQ(aside, damaged ? std::optional(found) : std::nullopt) << found;
    keptAside += damaged ? 1 : 0;
  }
}

TEST_F(FileStoreTest, SomethingThatIsNoFileAtAllIsMovedAside) {
  std::filesystem::create_directory(folder.path / name);
  folder.write(name + "/inside", "kept");
  progress.load();
  EXPECT_EQ(file(), recordWith(0));
  EXPECT_EQ(file(".unreadable-1/inside"), "kept");
}

TEST_F(FileStoreTest, AnOddThingInTheRecordsPlaceIsNeitherReadNorDestroyed) {
  namespace fs = std::filesystem;
  struct Case {
    std::string what;
    std::function<void(const fs::path&)> make;
    fs::file_type keptAs;
  };
  const std::vector<Case> cases{
      {"a FIFO", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); },
       fs::file_type::fifo},
      {"a link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
       fs::file_type::symlink},
      {"a link to nothing",
       [](const fs::path& at) { fs::create_symlink(at.string() + ".gone", at); },
       fs::file_type::symlink},
  };
  for (const auto& [what, make, keptAs] : cases) {
    const TempFolder place;
    const fs::path record = place.path / name;
    make(record);
    const fs::path target = fs::read_symlink(record, ignored);
    FileStore oddStore(place.path, debug);
    if (!endsWellSoon([&] { oddStore.open(name); })) {
      ADD_FAILURE() << "opening " << what << " did not end well";
      continue;
    }
    SavedProgress odd(oddStore, debug);
    odd.load();
    EXPECT_EQ(odd[SavedKey::temacount], 1) << what;
    const fs::path aside = place.path / (name + ".unreadable-1");
    EXPECT_EQ(fs::symlink_status(aside).type(), keptAs) << what;
    EXPECT_EQ(fs::read_symlink(aside, ignored), target) << what;
    EXPECT_EQ(fs::symlink_status(record).type(), fs::file_type::regular) << what;
    EXPECT_EQ(readFile(record), recordWith(0)) << what;
  }
}

TEST_F(FileStoreTest, WhateverStandsAtTheDraftsNameIsNotWrittenThroughAndDoesNotStopASave) {
  namespace fs = std::filesystem;
  const TempFolder outside;
  outside.write("elsewhere", "untouched");
  struct Case {
    std::string what;
    std::function<void(const fs::path&)> make;
    std::set<std::string> left;
  };
  const std::vector<Case> cases{
      {"a link out of the folder",
       [&](const fs::path& at) { fs::create_symlink(outside.path / "elsewhere", at); },
       {name}},
      {"a folder",
       [](const fs::path& at) { fs::create_directories(at / "inside"); },
       {name, name + ".new"}},
  };
  // Whatever name the draft had, the record has the same rights as ever.
  const TempFolder usual;
  FileStore usualStore(usual.path, debug);
  SavedProgress(usualStore, debug).load();
  const fs::perms rights = fs::status(usual.path / name).permissions();
  for (const auto& [what, make, left] : cases) {
    const TempFolder place;
    make(place.path / (name + ".new"));
    FileStore oddStore(place.path, debug);
    SavedProgress odd(oddStore, debug);
    odd.load();
    odd.save(SavedKey::levelcount, 1);
    odd.save(SavedKey::level2count, 2);
    EXPECT_EQ(fs::symlink_status(place.path / name).type(), fs::file_type::regular) << what;
    EXPECT_EQ(readFile(place.path / name), recordWith(1, 2)) << what;
    EXPECT_EQ(namesIn(place.path), left) << what;
    EXPECT_EQ(readFile(outside.path / "elsewhere"), "untouched") << what;
    EXPECT_EQ(fs::status(place.path / name).permissions(), rights) << what;
  }
}

TEST_F(FileStoreTest, OnANearlyFullDiskADamagedRecordIsKeptAsideWholeAndOnce) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
  const SmallDisk disk(12);
  ASSERT_TRUE(disk.mounted());
  const std::string damaged = recordWith(3) + "broken line\n" + std::string(5000, '#') + '\n';
  std::ofstream(disk.path() / name) << damaged;
  FileStore nearlyFull(disk.path(), debug);
  SavedProgress onIt(nearlyFull, debug);
  onIt.load();
  onIt.save(SavedKey::levelcount, 4);
  EXPECT_EQ(readFile(disk.path() / name), recordWith(4));
  // The kept original fills the disk now, so these fail, and leave no drafts behind.
  for (int press = 0; press < 4; ++press) onIt.save(SavedKey::soundcount, press % 2);
  EXPECT_THAT(log.back(), testing::StartsWith("could not save"));
  EXPECT_EQ(readFile(disk.path() / name), recordWith(4));
  EXPECT_EQ(readFile(disk.path() / (name + ".unreadable-1")), damaged);
  EXPECT_EQ(namesIn(disk.path()), (std::set{name, name + ".unreadable-1"}));
}

TEST_F(FileStoreTest, WhereNoSecondNameCanBeMadeADamagedRecordIsCopiedWholeOrNotAtAll) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
  const std::string damaged = recordWith(3) + "broken line\n" + std::string(5000, '#') + '\n';
  struct Case {
    int kibibytes;
    std::set<std::string> left;
  };
  for (const auto& [kibibytes, left] :
       {Case{1024, {name, name + ".unreadable-1"}}, Case{12, {name}}}) {
    const SmallDisk disk(kibibytes);
    ASSERT_TRUE(disk.mounted());
    std::ofstream(disk.path() / name) << damaged;
    const AppendOnly linkless(disk.path() / name);
    if (!linkless.set()) GTEST_SKIP() << "this kernel keeps no append-only flag on tmpfs";
    FileStore withoutLinks(disk.path(), debug);
    SavedProgress onIt(withoutLinks, debug);
    onIt.load();
    onIt.save(SavedKey::levelcount, 4);
    onIt.save(SavedKey::levelcount, 5);
    // An append-only file cannot be replaced either, so the original stays in every case.
    EXPECT_EQ(readFile(disk.path() / name), damaged) << kibibytes;
    EXPECT_EQ(namesIn(disk.path()), left) << kibibytes;
    if (left.contains(name + ".unreadable-1")) {
      EXPECT_EQ(readFile(disk.path() / (name + ".unreadable-1")), damaged) << kibibytes;
    }
    EXPECT_THAT(log.back(), testing::StartsWith("could not save")) << kibibytes;
  }
}

TEST_F(FileStoreTest, ADamagedRecordTakesTheFirstFreeNumberEvenPastALinkToNothing) {
  namespace fs = std::filesystem;
  const TempFolder outside;
  struct Case {
    std::string what;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases{
      {"a damaged file", [](const fs::path& at) { std::ofstream(at) << "levelcount=\n"; }},
      {"a folder", [](const fs::path& at) { fs::create_directories(at / "inside"); }},
  };
  for (const auto& [what, make] : cases) {
    const TempFolder place;
    make(place.path / name);
    const fs::path taken = place.path / (name + ".unreadable-1");
    fs::create_symlink(outside.path / "nothing", taken);
    FileStore linked(place.path, debug);
    SavedProgress onIt(linked, debug);
    onIt.load();
    EXPECT_EQ(readFile(place.path / name), recordWith(0)) << what;
    EXPECT_EQ(fs::read_symlink(taken, ignored), outside.path / "nothing") << what;
    EXPECT_TRUE(fs::exists(place.path / (name + ".unreadable-2"))) << what;
    EXPECT_TRUE(fs::is_empty(outside.path)) << what;
  }
}

TEST_F(FileStoreTest, OnAFullDiskTheOldFileStaysAndTheNextFlushWritesEverything) {
  progress.load();
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit tiny{20, usual.rlim_max};
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tiny);
  progress.save(SavedKey::levelcount, 1);
  setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, handler);
  EXPECT_EQ(file(), recordWith(0));
  EXPECT_THAT(log.back(), testing::StartsWith("could not save"));
  EXPECT_EQ(namesIn(folder.path), std::set{name});

  progress.save(SavedKey::level2count, 2);
  EXPECT_EQ(file(), recordWith(1, 2));
}

TEST_F(FileStoreTest, WithoutAFolderTheGamePlaysOnInMemory) {
  for (const std::filesystem::path& missing : {std::filesystem::path(), folder.path / "gone"}) {
    FileStore homeless(missing, debug);
    SavedProgress inMemory(homeless, debug);
    inMemory.load();
    inMemory.save(SavedKey::levelcount, 1);
    EXPECT_EQ(inMemory.stored(SavedKey::levelcount), 1);
    EXPECT_THAT(log.back(), testing::StartsWith("could not save"));
  }
}

TEST_F(FileStoreTest, OneCopyOfTheGameAtATimeHoldsAFolderAndLetsGoOfItEvenWhenKilled) {
  std::array<int, 2> ends{};
  ASSERT_EQ(pipe(ends.data()), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const FolderLock held(folder.path, debug);
    if (write(ends[1], ".", 1) != 1) _exit(1);
    pause();
  }
  close(ends[1]);
  char byte = 0;
  ASSERT_EQ(read(ends[0], &byte, 1), 1);
  close(ends[0]);
  EXPECT_THAT([&] { const FolderLock second(folder.path, debug); },
              testing::ThrowsMessage<HostError>(testing::StrEq(
                  "another copy of the game is already running on the saved progress in " +
                  folder.path.string())));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_NO_THROW(const FolderLock afterwards(folder.path, debug));
}

TEST_F(FileStoreTest, WithoutAFolderThereIsNoLockAndTheGameRunsAllTheSame) {
  for (const std::filesystem::path& missing : {std::filesystem::path(), folder.path / "gone"}) {
    log.clear();
    EXPECT_NO_THROW({
      const FolderLock first(missing, debug);
      const FolderLock second(missing, debug);
    });
    EXPECT_THAT(log, testing::Each(testing::HasSubstr("no lock"))) << missing;
    EXPECT_EQ(log.size(), 2) << missing;
  }
}

// Counts up in two keys for ever, and sends a byte after each flush.
[[noreturn]] void flushForEver(Record& record, int pipeEnd) {
  for (int count = record.read("a").value_or(0) + 1;; ++count) {
    record.write("a", count);
    record.write("b", count);
    record.flush();
    if (write(pipeEnd, ".", 1) != 1) _exit(1);
  }
}

TEST_F(FileStoreTest, AKillDuringAFlushLeavesTheOldRecordOrTheNew) {
  const auto recordAt = [](int count) {
    return "a=" + std::to_string(count) + "\nb=" + std::to_string(count) + '\n';
  };
  std::mt19937 engine(5);
  int count = 0;
  for (int kills = 0; kills < 1000; ++kills) {
    std::array<int, 2> ends{};
    ASSERT_EQ(pipe(ends.data()), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) flushForEver(*store.open(name), ends[1]);
    close(ends[1]);

    // After the first flush the child is sure to be in its loop.
    char byte = 0;
    count += static_cast<int>(read(ends[0], &byte, 1));
    usleep(engine() % 2000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    while (read(ends[0], &byte, 1) == 1) ++count;
    close(ends[0]);

    if (file() == recordAt(count + 1)) ++count;
    ASSERT_EQ(file(), recordAt(count)) << "after kill " << kills;
  }
  EXPECT_THAT(namesIn(folder.path), testing::IsSubsetOf({name, name + ".new"}));
}

}  // namespace
}  // namespace vesk
