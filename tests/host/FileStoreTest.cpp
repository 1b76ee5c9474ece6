#include "host/FileStore.h"

#include <gmock/gmock.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/fs.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>

#include "host/Files.h"
#include "host/LockedFolder.h"
#include "host/Sdl.h"
#include "shell/SavedProgress.h"
#include "support/Child.h"
#include "support/Fakes.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

namespace vesk {
namespace {

using namespace std::string_literals;

std::string recordWith(int pack1, int pack2 = 0) {
  return "level2count=" + std::to_string(pack2) +
         "\nlevel3count=0\nlevelcount=" + std::to_string(pack1) + "\nsoundcount=0\ntemacount=1\n";
}

// Lines "NAME=1" for NAME `prefix`000 onwards.
std::string keysFrom(const std::string& prefix, int count) {
  std::string lines;
  for (int key = 0; key < count; ++key) {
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

// A store on a folder of its own, as the game has one on the folder that it locked.
struct StoreIn {
  StoreIn(const std::filesystem::path& path, const DebugLog& debug, const DebugLog& told)
      : folder(Folder::open(path)), store(&folder, debug, told) {}

  Folder folder;
  FileStore store;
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
  Lines toldLines;
  DebugLog told{[this](const std::string& line) { toldLines.push_back(line); }};
  StoreIn inFolder{folder.path, debug, told};
  FileStore& store = inFolder.store;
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
      // Far more keys than a record of ours ever has, which are all carried forward.
      {keysFrom("a", 100) + "levelcount=9\n", keysFrom("a", 100) + recordWith(9), false},
      // Far longer than any record of ours: only its whole lines up to that length are read.
      {std::string(70000, '#') + "\nlevelcount=3\n", recordWith(0), true},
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
      {"a link to a FIFO",
       [](const fs::path& at) {
         ASSERT_EQ(mkfifo((at.string() + ".fifo").c_str(), 0644), 0);
         fs::create_symlink(at.filename().string() + ".fifo", at);
       },
       fs::file_type::symlink},
      {"a link to nothing",
       [](const fs::path& at) { fs::create_symlink(at.string() + ".gone", at); },
       fs::file_type::symlink},
      {"a link into a folder that is gone",
       [](const fs::path& at) { fs::create_symlink(at.string() + ".gone/record", at); },
       fs::file_type::symlink},
      {"a link to itself", [](const fs::path& at) { fs::create_symlink(at.filename(), at); },
       fs::file_type::symlink},
  };
  for (const auto& [what, make, keptAs] : cases) {
    const TempFolder place;
    const fs::path record = place.path / name;
    make(record);
    const fs::path target = fs::read_symlink(record, ignored);
    StoreIn oddStore(place.path, debug, told);
    if (!endsWellSoon([&] { oddStore.store.open(name); })) {
      ADD_FAILURE() << "opening " << what << " did not end well";
      continue;
    }
    SavedProgress odd(oddStore.store, debug);
    odd.load();
    EXPECT_EQ(odd[SavedKey::temacount], 1) << what;
    const fs::path aside = place.path / (name + ".unreadable-1");
    EXPECT_EQ(fs::symlink_status(aside).type(), keptAs) << what;
    EXPECT_EQ(fs::read_symlink(aside, ignored), target) << what;
    EXPECT_EQ(fs::symlink_status(record).type(), fs::file_type::regular) << what;
    EXPECT_EQ(readFile(record), recordWith(0)) << what;
    if (what == "a link to a FIFO") {
      EXPECT_EQ(fs::symlink_status(record.string() + ".fifo").type(), fs::file_type::fifo);
    }
  }
}

// As what stands there at the start.
TEST_F(FileStoreTest, AnOddThingThatTakesTheRecordsPlaceDuringTheRunIsSetAsideToo) {
  namespace fs = std::filesystem;
  const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> cases{
      {"a link to nothing", [](const fs::path& at) { fs::create_symlink("nothing", at); }},
      {"a FIFO", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); }},
  };
  for (const auto& [what, make] : cases) {
    const TempFolder place;
    StoreIn oddStore(place.path, debug, told);
    SavedProgress odd(oddStore.store, debug);
    odd.load();
    fs::remove(place.path / name);
    make(place.path / name);
    const fs::file_status before = fs::symlink_status(place.path / name);
    odd.save(SavedKey::levelcount, 1);
    EXPECT_EQ(fs::symlink_status(place.path / (name + ".unreadable-1")).type(), before.type())
        << what;
    EXPECT_EQ(readFile(place.path / name), recordWith(1)) << what;
  }
}

TEST_F(FileStoreTest, WhateverStandsAtTheDraftsNameIsNeverWrittenThroughAndAFolderThereWaits) {
  namespace fs = std::filesystem;
  const TempFolder outside;
  outside.write("elsewhere", "untouched");
  struct Case {
    std::string what;
    std::function<void(const fs::path&)> make;
    bool saves;
  };
  const std::vector<Case> cases{
      {"a leftover draft", [](const fs::path& at) { std::ofstream(at) << "levelcount=60\n"; },
       true},
      {"a link out of the folder",
       [&](const fs::path& at) { fs::create_symlink(outside.path / "elsewhere", at); }, true},
      {"a folder", [](const fs::path& at) { fs::create_directories(at / "inside"); }, false},
  };
  for (const mode_t mask : {022, 077, 002}) {
    const mode_t usualMask = umask(mask);
    for (const auto& [what, make, saves] : cases) {
      const TempFolder place;
      const fs::path draft = place.path / (name + ".new");
      make(draft);
      StoreIn oddStore(place.path, debug, told);
      SavedProgress odd(oddStore.store, debug);
      odd.load();
      odd.save(SavedKey::levelcount, 1);
      if (!saves) {
        EXPECT_THAT(log.back(), testing::HasSubstr("Is a directory")) << what;
        EXPECT_EQ(namesIn(place.path), std::set{name + ".new"}) << what;
        fs::remove_all(draft);
        oddStore.store.saveUnsaved();
      }
      EXPECT_EQ(readFile(place.path / name), recordWith(1)) << what;
      EXPECT_EQ(namesIn(place.path), std::set{name}) << what;
      EXPECT_EQ(readFile(outside.path / "elsewhere"), "untouched") << what;
      EXPECT_EQ(fs::status(place.path / name).permissions(), fs::perms(0666 & ~mask)) << what;
    }
    umask(usualMask);
  }
}

TEST_F(FileStoreTest, OnANearlyFullDiskADamagedRecordIsKeptAsideWholeAndOnce) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
  const SmallDisk disk(12);
  ASSERT_TRUE(disk.mounted());
  const std::string damaged = recordWith(3) + "broken line\n" + std::string(5000, '#') + '\n';
  std::ofstream(disk.path() / name) << damaged;
  StoreIn nearlyFull(disk.path(), debug, told);
  SavedProgress onIt(nearlyFull.store, debug);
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

TEST_F(FileStoreTest, ADamagedRecordThatCanBeNeitherKeptAsideNorReplacedStaysWhole) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
  const std::string damaged = recordWith(3) + "broken line\n";
  const SmallDisk disk(1024);
  ASSERT_TRUE(disk.mounted());
  std::ofstream(disk.path() / name) << damaged;
  const AppendOnly untouchable(disk.path() / name);
  if (!untouchable.set()) GTEST_SKIP() << "this kernel keeps no append-only flag on tmpfs";
  StoreIn onDisk(disk.path(), debug, told);
  SavedProgress onIt(onDisk.store, debug);
  onIt.load();
  onIt.save(SavedKey::levelcount, 4);
  EXPECT_THAT(log.back(), testing::StartsWith("could not save"));
  EXPECT_EQ(readFile(disk.path() / name), damaged);
  EXPECT_EQ(namesIn(disk.path()), std::set{name});
}

TEST_F(FileStoreTest, ADamagedRecordThatIsGoneByTheSaveLeavesNothingToKeep) {
  folder.write(name, "levelcount=\n");
  const std::unique_ptr<Record> record = store.open(name);
  std::filesystem::remove(folder.path / name);
  record->write("levelcount", 2);
  record->flush();
  EXPECT_EQ(file(), "levelcount=2\n");
  EXPECT_EQ(namesIn(folder.path), std::set{name});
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
    StoreIn linked(place.path, debug, told);
    SavedProgress onIt(linked.store, debug);
    onIt.load();
    EXPECT_EQ(readFile(place.path / name), recordWith(0)) << what;
    EXPECT_EQ(fs::read_symlink(taken, ignored), outside.path / "nothing") << what;
    EXPECT_TRUE(fs::exists(place.path / (name + ".unreadable-2"))) << what;
    EXPECT_TRUE(fs::is_empty(outside.path)) << what;
  }
}

// Until it is lifted, no file may grow beyond a few bytes, as on a full disk.
class TinyFiles {
 public:
  TinyFiles() : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &usual_);
    const rlimit tiny{20, usual_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tiny);
  }
  TinyFiles(const TinyFiles&) = delete;
  TinyFiles& operator=(const TinyFiles&) = delete;
  ~TinyFiles() { lift(); }

  void lift() {
    setrlimit(RLIMIT_FSIZE, &usual_);
    std::signal(SIGXFSZ, handler_);
  }

 private:
  void (*handler_)(int);
  rlimit usual_{};
};

TEST_F(FileStoreTest, ASaveThatFailedIsTriedAgainAtTheNextFlushOfAnyRecordAndWhenAsked) {
  const std::unique_ptr<Record> scores = store.open("vesk_leaderboards");
  const std::vector<std::pair<std::string, std::function<void()>>> chances{
      {"the record's next flush", [&] { progress.save(SavedKey::level2count, 2); }},
      {"another record's flush", [&] { scores->flush(); }},
      {"a request", [&] { store.saveUnsaved(); }},
  };
  progress.load();
  int solved = 0;
  for (const auto& [chance, take] : chances) {
    const std::optional<std::string> before = file();
    TinyFiles tiny;
    progress.save(SavedKey::levelcount, ++solved);
    EXPECT_THAT(log.back(), testing::StartsWith("could not save")) << chance;
    EXPECT_EQ(file(), before) << chance;
    EXPECT_THAT(namesIn(folder.path), testing::Not(testing::Contains(name + ".new"))) << chance;
    tiny.lift();
    take();
    EXPECT_EQ(file(), recordWith(solved, 2)) << chance;
  }
}

TEST_F(FileStoreTest, AFailedSaveIsToldOnceForEachCauseAndOnceMoreWhenOneLands) {
  const std::filesystem::path draft = folder.path / (name + ".new");
  const std::string path = (folder.path / name).string();
  progress.load();
  {
    const TinyFiles tiny;
    progress.save(SavedKey::levelcount, 1);
    progress.save(SavedKey::levelcount, 2);
  }
  std::filesystem::create_directories(draft / "inside");
  progress.save(SavedKey::levelcount, 3);
  store.saveUnsaved();
  std::filesystem::remove_all(draft);
  progress.save(SavedKey::levelcount, 4);
  progress.save(SavedKey::levelcount, 5);
  EXPECT_THAT(toldLines, testing::ElementsAre("could not save " + path + ": File too large",
                                              "could not save " + path + ": Is a directory",
                                              "saved " + path + " again"));
  EXPECT_EQ(file(), recordWith(5));
}

// A full disk and a folder in the draft's way, in turn, with no save landing in between.
TEST_F(FileStoreTest, CausesThatComeInTurnAreToldOnceEachUntilASaveLands) {
  const std::filesystem::path draft = folder.path / (name + ".new");
  const std::string path = (folder.path / name).string();
  const std::string tooLarge = "could not save " + path + ": File too large";
  const std::string inTheWay = "could not save " + path + ": Is a directory";
  const std::string again = "saved " + path + " again";
  progress.load();
  int solved = 0;
  const auto onAFullDisk = [&] {
    const TinyFiles tiny;
    progress.save(SavedKey::levelcount, ++solved);
  };
  const auto withAFolderInTheWay = [&] {
    std::filesystem::create_directories(draft / "inside");
    progress.save(SavedKey::levelcount, ++solved);
    std::filesystem::remove_all(draft);
  };
  for (int turn = 0; turn < 3; ++turn) {
    onAFullDisk();
    withAFolderInTheWay();
  }
  EXPECT_EQ(file(), recordWith(0));
  store.saveUnsaved();
  EXPECT_THAT(toldLines, testing::ElementsAre(tooLarge, inTheWay, again));
  EXPECT_EQ(file(), recordWith(solved));
  // Once a save has landed, each cause is told afresh.
  toldLines.clear();
  withAFolderInTheWay();
  onAFullDisk();
  withAFolderInTheWay();
  store.saveUnsaved();
  EXPECT_THAT(toldLines, testing::ElementsAre(inTheWay, tooLarge, again));
  EXPECT_EQ(file(), recordWith(solved));
}

TEST_F(FileStoreTest, WithoutAFolderTheGamePlaysOnInMemoryAndSaysWhy) {
  const std::filesystem::path gone = folder.path / "gone";
  const std::vector<std::pair<DataFolder, std::string>> cases{
      {DataFolder::none("there is no home"), "there is no home"},
      {gone, gone.string() + ": No such file or directory"},
  };
  for (const auto& [missing, why] : cases) {
    log.clear();
    toldLines.clear();
    const LockedFolder homeless(missing, debug, told);
    EXPECT_EQ(homeless.folder(), nullptr);
    const std::string noFolder = "the progress is not saved, for want of a folder: " + why;
    EXPECT_THAT(toldLines, testing::ElementsAre(noFolder));
    FileStore inMemory(homeless.folder(), debug, told);
    SavedProgress progressInMemory(inMemory, debug);
    progressInMemory.load();
    progressInMemory.save(SavedKey::levelcount, 1);
    EXPECT_EQ(progressInMemory.stored(SavedKey::levelcount), 1);
    EXPECT_THAT(log.back(), testing::StartsWith("could not save"));
    EXPECT_THAT(toldLines, testing::ElementsAre(
                               noFolder, "could not save " + name + ": there is no folder for it"));
  }
}

// From here on, flock() fails as on a filesystem without locks, NFS without its lock service say.
// False if this system does not let it be arranged.
bool refuseLocks() {
#if defined(__x86_64__) || defined(__aarch64__)
#if defined(__x86_64__)
  constexpr unsigned kArchitecture = AUDIT_ARCH_X86_64;
#else
  constexpr unsigned kArchitecture = AUDIT_ARCH_AARCH64;
#endif
  std::array<sock_filter, 7> calls{{
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_flock, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOLCK),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  }};
  const sock_fprog program{static_cast<unsigned short>(calls.size()), calls.data()};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
  return false;
#endif
}

TEST_F(FileStoreTest, OnAFilesystemWithoutLocksTheGamePlaysOnUnlockedAndSaysSo) {
  const TempFolder data;
  const TempFolder synced;
  synced.write("progress", recordWith(3));
  std::filesystem::create_symlink(synced.path / "progress", data.path / name);
  const std::optional<std::string> seen = answerOf([&]() -> std::string {
    if (!refuseLocks()) return "no filter";
    const LockedFolder unlocked(data.path, debug, told);
    FileStore onIt(unlocked.folder(), debug, told);
    SavedProgress progressOnIt(onIt, debug);
    progressOnIt.load();
    progressOnIt.save(SavedKey::levelcount, 4);
    progressOnIt.save(SavedKey::levelcount, 5);
    std::string lines;
    for (const std::string& line : toldLines) lines += line + '\n';
    return lines;
  });
  if (seen == "no filter") GTEST_SKIP() << "this system lets no filter of calls be set";
  const std::string unlocked =
      ", whose filesystem has none: a second copy of the game could undo what this one saves "
      "there\n";
  EXPECT_EQ(seen, "no lock on " + data.path.string() + unlocked + "no lock on " +
                      synced.path.string() + unlocked);
  EXPECT_EQ(readFile(synced.path / "progress"), recordWith(5));
}

TEST_F(FileStoreTest, OneCopyOfTheGameAtATimeHoldsAFolderAndLetsGoOfItEvenWhenKilled) {
  std::array<int, 2> ends{};
  ASSERT_EQ(pipe(ends.data()), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const LockedFolder held(folder.path, debug, told);
    if (write(ends[1], ".", 1) != 1) _exit(1);
    pause();
  }
  close(ends[1]);
  char byte = 0;
  ASSERT_EQ(read(ends[0], &byte, 1), 1);
  close(ends[0]);
  EXPECT_THAT([&] { const LockedFolder second(folder.path, debug, told); },
              testing::ThrowsMessage<HostError>(testing::StrEq(
                  "another copy of the game is already running on the saved progress in " +
                  folder.path.string())));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_NO_THROW(const LockedFolder afterwards(folder.path, debug, told));
}

// Another copy may take a folder made anew at the old path, so the first must never write there.
TEST_F(FileStoreTest, ACopyWritesOnlyIntoTheFolderThatItLocked) {
  namespace fs = std::filesystem;
  struct Case {
    std::string what;
    std::function<void(const fs::path&)> takeAway;
    std::optional<std::string> firstCopysRecord;  // in the folder moved away; none if it is gone
  };
  const std::vector<Case> cases{
      {"removed", [](const fs::path& at) { fs::remove_all(at); }, std::nullopt},
      {"moved", [](const fs::path& at) { fs::rename(at, at.string() + ".old"); },
       "level2count=0\nlevel3count=0\nlevelcount=0\nsoundcount=0\ntemacount=0\n"},
  };
  for (const auto& [what, takeAway, firstCopysRecord] : cases) {
    const TempFolder parent;
    const fs::path path = parent.path / "vesk";
    fs::create_directory(path);
    const LockedFolder first(path, debug, told);
    FileStore firstStore(first.folder(), debug, told);
    SavedProgress firstCopy(firstStore, debug);
    firstCopy.load();

    takeAway(path);
    fs::create_directory(path);
    const LockedFolder second(path, debug, told);
    FileStore secondStore(second.folder(), debug, told);
    SavedProgress secondCopy(secondStore, debug);
    secondCopy.load();
    secondCopy.save(SavedKey::levelcount, 1);

    log.clear();
    firstCopy.save(SavedKey::temacount, 0);
    EXPECT_EQ(readFile(path / name), recordWith(1)) << what;
    EXPECT_EQ(readFile(path.string() + ".old/" + name), firstCopysRecord) << what;
    if (!firstCopysRecord) {
      EXPECT_THAT(log, testing::Contains(testing::StartsWith("could not save"))) << what;
    }
  }
}

// Only what was read and found wrong counts as damaged. What could not be read may be whole.
TEST_F(FileStoreTest, ARecordThatCouldNotBeReadIsLeftAsItIsForTheWholeRun) {
  namespace fs = std::filesystem;
  const TempFolder elsewhere;
  rlimit descriptors{};
  getrlimit(RLIMIT_NOFILE, &descriptors);
  const auto asSomeoneElse = [] {
    // Root may read anything, so the game plays someone else.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
  };
  struct Case {
    std::string what;
    bool throughALink;  // to a file elsewhere
    fs::path forbidden;
    std::function<void()> hinder;  // once the folder is open
    std::function<void()> allow;
  };
  std::vector<Case> cases{
      {"no rights to it", false, folder.path / name, asSomeoneElse, [] {}},
      {"no rights to the folder that its link leads into", true, elsewhere.path, asSomeoneElse,
       [] {}},
  };
#ifndef __SANITIZE_ADDRESS__
  // The sanitizers check types through a pipe of their own, and would find no descriptors for it.
  cases.push_back({"too many open files",
                   false,
                   {},
                   [&] {
                     const int lowestFree = dup(0);
                     close(lowestFree);
                     const rlimit none{static_cast<rlim_t>(lowestFree), descriptors.rlim_max};
                     if (setrlimit(RLIMIT_NOFILE, &none) != 0) _exit(2);
                   },
                   [&] { setrlimit(RLIMIT_NOFILE, &descriptors); }});
#endif
  const std::string saved = recordWith(7, 3);
  fs::permissions(folder.path, fs::perms::all);
  for (const Case& test : cases) {
    fs::remove(folder.path / name);
    if (test.throughALink) {
      elsewhere.write("progress", saved);
      fs::create_symlink(elsewhere.path / "progress", folder.path / name);
    } else {
      folder.write(name, saved);
    }
    if (!test.forbidden.empty()) fs::permissions(test.forbidden, fs::perms::none);
    const bool played = endsWellSoon([&] {
      StoreIn unreadable(folder.path, debug, told);
      test.hinder();
      SavedProgress onIt(unreadable.store, debug);
      onIt.load();
      test.allow();
      onIt.save(SavedKey::levelcount, 8);
      unreadable.store.saveUnsaved();
      if (onIt[SavedKey::levelcount] != 8 || log.empty() ||
          log.front().find("could not read " + name + ", which stays as it is") != 0) {
        throw std::runtime_error("played on wrongly");
      }
    });
    EXPECT_TRUE(played) << test.what;
    if (!test.forbidden.empty()) fs::permissions(test.forbidden, fs::perms::owner_all);
    EXPECT_EQ(file(), saved) << test.what;
    EXPECT_EQ(namesIn(folder.path), std::set{name}) << test.what;
    EXPECT_EQ(fs::is_symlink(fs::symlink_status(folder.path / name)), test.throughALink)
        << test.what;
  }
  EXPECT_EQ(namesIn(elsewhere.path), std::set<std::string>{"progress"});
}

// A record in a folder that is synced, say, and linked to from the data folder.
TEST_F(FileStoreTest, ALinkToAFileStaysALinkAndTheFileThatItLeadsToIsReplaced) {
  namespace fs = std::filesystem;
  struct Case {
    std::string what;
    std::function<void(const fs::path& record, const fs::path& file)> link;
  };
  const std::vector<Case> cases{
      {"a link",
       [](const fs::path& record, const fs::path& file) { fs::create_symlink(file, record); }},
      {"a relative link to a relative link",
       [](const fs::path& record, const fs::path& file) {
         fs::create_symlink(".." / file.parent_path().filename() / file.filename(),
                            record.parent_path() / "between");
         fs::create_symlink("between", record);
       }},
      {"a chain of links, with relative ones within the folder that it leads into",
       [](const fs::path& record, const fs::path& file) {
         const fs::path synced = file.parent_path();
         fs::create_symlink("between", record);
         fs::create_symlink(synced / "first", record.parent_path() / "between");
         fs::create_symlink("second", synced / "first");
         fs::create_symlink(file.filename(), synced / "second");
       }},
  };
  for (const auto& [what, link] : cases) {
    const TempFolder data;
    const TempFolder synced;
    synced.write("progress", recordWith(3));
    const fs::path record = data.path / name;
    link(record, synced.path / "progress");
    const std::set<std::string> links = namesIn(data.path);
    const std::set<std::string> linksThere = namesIn(synced.path);
    const fs::path target = fs::read_symlink(record);

    StoreIn linked(data.path, debug, told);
    SavedProgress onIt(linked.store, debug);
    onIt.load();
    EXPECT_EQ(onIt[SavedKey::levelcount], 3) << what;
    onIt.save(SavedKey::levelcount, 4);
    EXPECT_EQ(readFile(synced.path / "progress"), recordWith(4)) << what;
    EXPECT_EQ(fs::read_symlink(record), target) << what;
    EXPECT_EQ(namesIn(data.path), links) << what;
    EXPECT_EQ(namesIn(synced.path), linksThere) << what;
    // This copy holds the folder that it writes into.
    EXPECT_THROW(LockedFolder(synced.path, debug, told), HostError) << what;
  }
}

// A link that the player makes or changes while the game runs, or a folder that a sync tool makes
// anew. Each save looks where the record lies, and holds the folder that it writes into.
TEST_F(FileStoreTest, WhereARecordLiesIsLookedUpAtEachSave) {
  namespace fs = std::filesystem;
  // Within a folder of the test's own, whose "data" folder is the one that the game locks.
  const auto put = [](const fs::path& at, int levels) {
    fs::create_directories(at.parent_path());
    std::ofstream(at) << recordWith(levels);
  };
  const auto linkTo = [this](const fs::path& parent, const fs::path& target) {
    fs::remove(parent / "data" / name);
    fs::create_symlink(target, parent / "data" / name);
  };
  struct Case {
    std::string what;
    std::function<void(const fs::path& parent)> start;
    std::function<void(const fs::path& parent)> during;
    fs::path file;  // where the record is saved
    fs::path old;   // what keeps the values that were read; none if it is `file`
  };
  const std::vector<Case> cases{
      {"a link made", [&](const fs::path& parent) { put(parent / "data" / name, 3); },
       [&](const fs::path& parent) {
         put(parent / "synced/progress", 5);
         linkTo(parent, "../synced/progress");
       },
       "synced/progress", ""},
      {"a link changed to another name in the data folder",
       [&](const fs::path& parent) {
         put(parent / "synced/old", 3);
         linkTo(parent, "../synced/old");
       },
       [&](const fs::path& parent) {
         put(parent / "data/progress", 5);
         linkTo(parent, "progress");
       },
       "data/progress", "synced/old"},
      {"a link changed",
       [&](const fs::path& parent) {
         put(parent / "synced/old", 3);
         linkTo(parent, parent / "synced/old");
       },
       [&](const fs::path& parent) {
         put(parent / "synced/progress", 5);
         linkTo(parent, parent / "synced/progress");
       },
       "synced/progress", "synced/old"},
      {"the folder that it leads into made anew",
       [&](const fs::path& parent) {
         put(parent / "synced/inner/progress", 3);
         linkTo(parent, "../synced/inner/progress");
       },
       [&](const fs::path& parent) {
         fs::rename(parent / "synced/inner", parent / "synced/old");
         put(parent / "synced/inner/progress", 5);
       },
       "synced/inner/progress", "synced/old/progress"},
  };
  for (const auto& [what, start, during, file, old] : cases) {
    toldLines.clear();
    const TempFolder parent;
    fs::create_directory(parent.path / "data");
    start(parent.path);
    const fs::path record = parent.path / "data" / name;
    const LockedFolder data(parent.path / "data", debug, told);
    FileStore held(data.folder(), debug, told);
    SavedProgress onIt(held, debug);
    onIt.load();
    during(parent.path);
    const fs::path link = fs::read_symlink(record);
    onIt.save(SavedKey::levelcount, 4);
    onIt.save(SavedKey::level2count, 2);
    EXPECT_EQ(readFile(parent.path / file), recordWith(4, 2)) << what;
    EXPECT_EQ(fs::read_symlink(record, ignored), link) << what;
    if (!old.empty()) {
      EXPECT_EQ(readFile(parent.path / old), recordWith(3)) << what;
    }
    EXPECT_EQ(toldLines, Lines()) << what;
    EXPECT_THROW(LockedFolder((parent.path / file).parent_path(), debug, told), HostError) << what;
  }
}

// Where the two records' links meet, however the player or a sync tool arranges them: at the start,
// during the run, with the files that they lead to replaced by a rename during the run, which gives
// each a new inode, and with the links undone or pointed elsewhere later, during the run or between
// two runs. A save of either record could destroy the other, or leave the next start to read the
// wrong file. Both a solve and a best score, saved in either order, must be found at the next
// start: the progress where its name leads, and the best score where no name of the progress
// passes.
class FileStoreLinkTest : public FileStoreTest {
 protected:
  // The data folder, a folder that links lead into, and two disks of their own.
  struct Folders {
    std::filesystem::path data;
    std::filesystem::path elsewhere;
    std::filesystem::path a;
    std::filesystem::path b;
  };
  struct Arrangement {
    std::string what;
    // From the progress and the best score as plain files in the data folder.
    std::function<void(const Folders&)> arrange;
    std::function<std::filesystem::path(const Folders&)> bestIn;  // where the best score is kept
    bool keepsTheBestScore;  // where its name leads, rather than replacing it
    bool onDisksOfTheirOwn;
  };

  // Tries the arrangement made at each moment, with either record saved first.
  void tryAtEveryMoment(const Arrangement& arrangement);

  static void move(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(from);
  }
  static void linkAt(const std::filesystem::path& at, const std::filesystem::path& target) {
    std::filesystem::remove(at);
    std::filesystem::create_symlink(target, at);
  }
  // Moves the file at the name to `file`, and leaves a link to it at the name.
  static void moveAndLink(const std::filesystem::path& at, const std::filesystem::path& file) {
    move(at, file);
    std::filesystem::create_symlink(file, at);
  }
  std::filesystem::path apart(const Folders& in) const { return in.data / (scores + ".own"); }

  const std::string scores = "vesk_leaderboards";
  const std::string best = "vesk-total";
};

void FileStoreLinkTest::tryAtEveryMoment(const Arrangement& arrangement) {
  namespace fs = std::filesystem;
  const auto& [what, arrange, bestIn, keepsTheBestScore, onDisksOfTheirOwn] = arrangement;
  // What each record holds before the first run.
  const std::map<std::string, std::string> atFirst{{name, recordWith(7)},
                                                   {scores, best + "=140\n"}};
  // Each name's file is copied, and the copy renamed over it.
  const auto renameOver = [&](const Folders& in) {
    std::set<fs::path> files;
    for (const std::string& record : {name, scores}) files.insert(fs::canonical(in.data / record));
    for (const fs::path& file : files) {
      fs::copy_file(file, file.string() + ".copy");
      fs::rename(file.string() + ".copy", file);
    }
  };
  // What the player may do later to each name that is a link by then, given the file that it leads
  // to, if any.
  using Change = std::function<void(const Folders&, const fs::path& at, const fs::path& file)>;
  const auto eachLink = [&](const Change& change) {
    return [&, change](const Folders& in) {
      for (const std::string& record : {name, scores}) {
        const fs::path at = in.data / record;
        if (fs::is_symlink(at)) change(in, at, fs::canonical(at, ignored));
      }
    };
  };
  const std::vector<std::pair<std::string, std::function<void(const Folders&)>>> laterChanges{
      {"undone", eachLink([&](const Folders&, const fs::path& at, const fs::path& file) {
         fs::remove(at);
         if (fs::exists(file)) move(file, at);
       })},
      // Which leaves what they led to where it was.
      {"pointed at copies elsewhere",
       eachLink([&](const Folders& in, const fs::path& at, const fs::path& file) {
         fs::create_directories(in.elsewhere / "copies");
         fs::copy_file(file, in.elsewhere / "copies" / at.filename());
         linkAt(at, in.elsewhere / "copies" / at.filename());
       })},
  };
  // Copies that the game never read, each in a folder of its own and of the same name as the file
  // that the link led to.
  const auto pointedAtOlderCopies =
      eachLink([&](const Folders& in, const fs::path& at, const fs::path& file) {
        const fs::path older = in.elsewhere / "older" / at.filename() / file.filename();
        fs::create_directories(older.parent_path());
        std::ofstream(older) << atFirst.at(at.filename().string());
        linkAt(at, older);
      });
  struct Moment {
    std::string when;
    bool beforeTheStart;
    bool renamed;
    // What the player does to it afterwards, if anything, and whether between two runs rather
    // than during the run.
    std::function<void(const Folders&)> later;
    bool betweenTwoRuns;
  };
  std::vector<Moment> moments;
  for (const bool beforeTheStart : {true, false}) {
    const std::string made = beforeTheStart ? "made before the start" : "made during the run";
    moments.push_back({made, beforeTheStart, false, nullptr, false});
    moments.push_back({made + ", its files renamed over", beforeTheStart, true, nullptr, false});
    for (const auto& [how, later] : laterChanges) {
      for (const bool betweenTwoRuns : {false, true}) {
        std::string when = made;
        when.append(", ").append(how).append(betweenTwoRuns ? " between two runs"
                                                            : " during the run");
        moments.push_back({when, beforeTheStart, false, later, betweenTwoRuns});
      }
    }
    // Only during the run: between two runs, the next start reads them.
    moments.push_back({made + ", pointed at older copies of the same name elsewhere during the run",
                       beforeTheStart, false, pointedAtOlderCopies, false});
  }
  for (const auto& [when, beforeTheStart, renamed, later, betweenTwoRuns] : moments) {
    for (const bool scoresFirst : {false, true}) {
      std::string story = what;
      story.append(", ").append(when).append(scoresFirst ? ", scores first" : "");
      const TempFolder root;
      std::optional<SmallDisk> a;
      std::optional<SmallDisk> b;
      if (onDisksOfTheirOwn) {
        a.emplace(1024);
        b.emplace(1024);
        ASSERT_TRUE(a->mounted() && b->mounted());
      }
      const Folders in{root.path / "data", root.path / "elsewhere", a ? a->path() : "",
                       b ? b->path() : ""};
      fs::create_directory(in.data);
      fs::create_directory(in.elsewhere);
      for (const auto& [record, content] : atFirst) std::ofstream(in.data / record) << content;
      if (beforeTheStart) arrange(in);
      // Each run solves a level and beats the best score.
      const int runs = betweenTwoRuns ? 2 : 1;
      for (int run = 1; run <= runs; ++run) {
        const int levels = 7 + run;
        toldLines.clear();
        {
          StoreIn game(in.data, debug, told);
          SavedProgress saved(game.store, debug);
          saved.load();
          EXPECT_EQ(saved[SavedKey::levelcount], levels - 1) << story;
          const std::unique_ptr<Record> scoresRecord = game.store.open(scores);
          // Never the progress, where an arrangement before the start replaced the best score.
          const bool replaced = run == 1 && beforeTheStart && !keepsTheBestScore;
          EXPECT_EQ(scoresRecord->read(best),
                    replaced ? std::nullopt : std::optional(130 + 10 * run))
              << story;
          if (run == 1 && !beforeTheStart) arrange(in);
          if (renamed) renameOver(in);
          const fs::path progressFile = fs::canonical(in.data / name);
          const auto solve = [&] { saved.save(SavedKey::levelcount, levels); };
          const auto pressScores = [&] {
            scoresRecord->write(best, 140 + 10 * run);
            scoresRecord->flush();
          };
          if (scoresFirst) pressScores();
          solve();
          if (!scoresFirst) pressScores();
          EXPECT_EQ(fs::canonical(in.data / name, ignored), progressFile) << story;
          if (later && !betweenTwoRuns) later(in);
          game.store.saveUnsaved();
        }
        EXPECT_EQ(readFile(fs::canonical(in.data / name, ignored)), recordWith(levels)) << story;
        // Once the player has changed the links, the best score lies where its name leads.
        const bool changed = later && (!betweenTwoRuns || run > 1);
        EXPECT_EQ(readFile(changed ? fs::weakly_canonical(in.data / scores) : bestIn(in)),
                  best + '=' + std::to_string(140 + 10 * run) + '\n')
            << story;
        if (run == 1 && bestIn(in) == apart(in)) {
          EXPECT_THAT(toldLines, testing::ElementsAre(testing::StartsWith(
                                     scores + " is kept in " + apart(in).string() + ", since ")))
              << story;
        } else {
          EXPECT_EQ(toldLines, Lines()) << story;
        }
        if (run < runs) later(in);
      }
      StoreIn next(in.data, debug, told);
      SavedProgress again(next.store, debug);
      again.load();
      EXPECT_EQ(again[SavedKey::levelcount], 7 + runs) << story;
      EXPECT_EQ(next.store.open(scores)->read(best), 140 + 10 * runs) << story;
    }
  }
}

TEST_F(FileStoreLinkTest, NoArrangementOfLinksBetweenTheTwoRecordsLosesEither) {
  const auto scoresFile = [&](const Folders& in) { return in.data / scores; };
  const auto keptApart = [&](const Folders& in) { return apart(in); };
  const std::vector<Arrangement> arrangements{
      {name + " → " + scores,
       [&](const Folders& in) { moveAndLink(in.data / name, in.data / scores); }, keptApart, false,
       false},
      {scores + " → " + name, [&](const Folders& in) { linkAt(in.data / scores, name); },
       scoresFile, false, false},
      {"a second name",
       [&](const Folders& in) {
         std::filesystem::remove(in.data / scores);
         std::filesystem::create_hard_link(in.data / name, in.data / scores);
       },
       scoresFile, false, false},
      {"both to one file elsewhere",
       [&](const Folders& in) {
         moveAndLink(in.data / name, in.elsewhere / "shared");
         linkAt(in.data / scores, in.elsewhere / "shared");
       },
       scoresFile, false, false},
      {name + " → " + scores + " → a file elsewhere",
       [&](const Folders& in) {
         move(in.data / name, in.elsewhere / "progress");
         linkAt(in.data / scores, in.elsewhere / "progress");
         linkAt(in.data / name, scores);
       },
       keptApart, false, false},
      {scores + " → " + name + " → a file elsewhere",
       [&](const Folders& in) {
         moveAndLink(in.data / name, in.elsewhere / "progress");
         linkAt(in.data / scores, name);
       },
       scoresFile, false, false},
      // Each save writes a draft beside the file first, removing whatever stands at its name.
      {name + " → where the best score's draft goes",
       [&](const Folders& in) { moveAndLink(in.data / name, in.data / (scores + ".new")); },
       keptApart, true, false},
      // Only their folders tell the two files apart.
      {"each to a file of the same name, in two folders",
       [&](const Folders& in) {
         std::filesystem::create_directory(in.elsewhere / "one");
         std::filesystem::create_directory(in.elsewhere / "other");
         moveAndLink(in.data / name, in.elsewhere / "one/record");
         moveAndLink(in.data / scores, in.elsewhere / "other/record");
       },
       [](const Folders& in) { return in.elsewhere / "other/record"; }, true, false},
  };
  for (const Arrangement& arrangement : arrangements) tryAtEveryMoment(arrangement);
}

// Fresh filesystems number their files alike, so only the device tells the two apart: the files,
// and the folders that they lie in.
TEST_F(FileStoreLinkTest, NoArrangementOfLinksBetweenTheTwoRecordsOnDisksOfTheirOwnLosesEither) {
  namespace fs = std::filesystem;
  if (geteuid() != 0) GTEST_SKIP() << "mounting a disk needs root";
  // Moves each record to its disk, and sees that the files and their folders are numbered alike.
  const auto onTheDisks = [&](const fs::path& progressFile, const fs::path& bestScore) {
    return [&, progressFile, bestScore](const Folders& in) {
      moveAndLink(in.data / name, in.a / progressFile);
      moveAndLink(in.data / scores, in.b / bestScore);
      for (const auto& [mine, theirs] :
           {std::pair(in.a / progressFile, in.b / bestScore), std::pair(in.a, in.b)}) {
        struct stat one {};
        struct stat other {};
        ASSERT_EQ(stat(mine.c_str(), &one), 0);
        ASSERT_EQ(stat(theirs.c_str(), &other), 0);
        EXPECT_EQ(one.st_ino, other.st_ino) << "the disks number their files apart";
      }
    };
  };
  const std::vector<Arrangement> arrangements{
      {"each to a file on a disk of its own, of the same inode number",
       onTheDisks("progress", "best"), [](const Folders& in) { return in.b / "best"; }, true, true},
      {"each to a file of the same name on a disk of its own", onTheDisks("record", "record"),
       [](const Folders& in) { return in.b / "record"; }, true, true},
  };
  for (const Arrangement& arrangement : arrangements) tryAtEveryMoment(arrangement);
}

// The player links the progress to the best score's file while a solve waits to be saved. Saving
// the solve replaces that file, so the best score must lie in a file of its own by then: a kill
// right after would lose it otherwise.
TEST_F(FileStoreTest, ARecordWhoseFileAnotherTakesIsSavedElsewhereBeforeTheFileIsReplaced) {
  namespace fs = std::filesystem;
  const std::string scores = "vesk_leaderboards";
  const fs::path apart = folder.path / (scores + ".own");
  folder.write(name, recordWith(7));
  folder.write(scores, "vesk-total=140\n");
  std::optional<std::string> apartAsTheSolveLands;
  const DebugLog watching{[&](const std::string& line) {
    toldLines.push_back(line);
    if (line.starts_with("saved ")) apartAsTheSolveLands = readFile(apart);
  }};
  {
    StoreIn game(folder.path, debug, watching);
    SavedProgress saved(game.store, debug);
    saved.load();
    const std::unique_ptr<Record> scoresRecord = game.store.open(scores);
    {
      const TinyFiles tiny;
      saved.save(SavedKey::levelcount, 8);
    }
    fs::remove(folder.path / name);
    fs::create_symlink(scores, folder.path / name);
    game.store.saveUnsaved();
  }
  EXPECT_EQ(apartAsTheSolveLands, "vesk-total=140\n");
  StoreIn next(folder.path, debug, told);
  SavedProgress again(next.store, debug);
  again.load();
  EXPECT_EQ(again[SavedKey::levelcount], 8);
  EXPECT_EQ(next.store.open(scores)->read("vesk-total"), 140);
}

// The progress's links pass through both names that the best score could have. It plays on in
// memory, which is told once, until a name is free again.
TEST_F(FileStoreTest, ARecordWithNoNameLeftIsKeptInMemoryUntilOneIsFree) {
  namespace fs = std::filesystem;
  const std::string scores = "vesk_leaderboards";
  const TempFolder elsewhere;
  elsewhere.write("progress", recordWith(7));
  fs::create_symlink(scores, folder.path / name);
  fs::create_symlink(scores + ".own", folder.path / scores);
  fs::create_symlink(elsewhere.path / "progress", folder.path / (scores + ".own"));
  progress.load();
  const std::unique_ptr<Record> scoresRecord = store.open(scores);
  for (const int score : {150, 160}) {
    scoresRecord->write("vesk-total", score);
    scoresRecord->flush();
  }
  progress.save(SavedKey::levelcount, 8);
  EXPECT_EQ(readFile(elsewhere.path / "progress"), recordWith(8));
  EXPECT_EQ(namesIn(folder.path), (std::set{name, scores, scores + ".own"}));
  EXPECT_EQ(scoresRecord->read("vesk-total"), 160);
  const std::string path = (folder.path / scores).string();
  EXPECT_THAT(toldLines,
              testing::ElementsAre(testing::StartsWith("could not save " + path + ": ")));

  // The progress's link leads straight to its file now, so the best score's own name is free.
  fs::remove(folder.path / name);
  fs::create_symlink(elsewhere.path / "progress", folder.path / name);
  progress.save(SavedKey::levelcount, 9);
  EXPECT_EQ(readFile(elsewhere.path / "progress"), recordWith(9));
  EXPECT_EQ(readFile(folder.path / scores), "vesk-total=160\n");
  EXPECT_THAT(toldLines, testing::ElementsAre(testing::StartsWith("could not save " + path + ": "),
                                              "saved " + path + " again"));
}

// The best score lay apart when the game last ended, and the player has undone the link that put it
// there since. It is read there, and saved at its own name, where the next start looks; the file
// apart goes then, or is set aside if it was damaged.
TEST_F(FileStoreTest, ARecordKeptApartIsReadThereAndSavedAtItsOwnNameOnceThatIsFree) {
  const std::string scores = "vesk_leaderboards";
  const std::vector<std::pair<std::string, bool>> cases{
      {"vesk-total=150\n", false},
      {"vesk-total=150\nbroken\n", true},
  };
  for (const auto& [apart, damaged] : cases) {
    const TempFolder place;
    place.write(scores + ".own", apart);
    {
      StoreIn game(place.path, debug, told);
      const std::unique_ptr<Record> scoresRecord = game.store.open(scores);
      EXPECT_EQ(scoresRecord->read("vesk-total"), 150) << apart;
      game.store.saveUnsaved();
    }
    EXPECT_EQ(readFile(place.path / scores), "vesk-total=150\n") << apart;
    const std::string aside = scores + ".own.unreadable-1";
    const std::set<std::string> kept = damaged ? std::set{scores, aside} : std::set{scores};
    EXPECT_EQ(namesIn(place.path), kept) << apart;
    if (damaged) {
      EXPECT_EQ(readFile(place.path / aside), apart);
    }
  }
}

// Copy B's record is a link into the folder that copy A holds. B would write back what it read,
// and undo what A saved since.
TEST_F(FileStoreTest, ARecordIsWrittenOnlyWhereThisCopyHoldsTheFolder) {
  namespace fs = std::filesystem;
  const TempFolder parent;
  const fs::path a = parent.path / "a";
  const fs::path b = parent.path / "b";
  fs::create_directory(a);
  fs::create_directory(b);
  const LockedFolder copyA(a, debug, told);
  FileStore storeA(copyA.folder(), debug, told);
  SavedProgress progressA(storeA, debug);
  progressA.load();
  progressA.save(SavedKey::levelcount, 1);

  const auto anotherCopy =
      testing::HasSubstr("another copy of the game is already running on the saved progress in ");
  for (const fs::path& link : {a / name, ".." / a.filename() / name}) {
    // At B's start: it ends as a second copy on A's folder does.
    fs::create_symlink(link, b / name);
    {
      const LockedFolder copyB(b, debug, told);
      FileStore storeB(copyB.folder(), debug, told);
      SavedProgress progressB(storeB, debug);
      EXPECT_THAT([&] { progressB.load(); }, testing::ThrowsMessage<HostError>(anotherCopy))
          << link;
    }
    // Later in B's run: the save fails, and says so.
    fs::remove(b / name);
    {
      const LockedFolder copyB(b, debug, told);
      FileStore storeB(copyB.folder(), debug, told);
      SavedProgress progressB(storeB, debug);
      progressB.load();
      fs::remove(b / name);
      fs::create_symlink(link, b / name);
      toldLines.clear();
      progressB.save(SavedKey::temacount, 0);
      EXPECT_THAT(toldLines, testing::ElementsAre(testing::AllOf(
                                 testing::StartsWith("could not save "), anotherCopy)))
          << link;
    }
    EXPECT_EQ(readFile(a / name), recordWith(1)) << link;
    EXPECT_TRUE(fs::is_symlink(b / name)) << link;
    fs::remove(b / name);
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
