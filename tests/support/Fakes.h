// Stand-ins for the device that remember what was asked of them.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "stage/Platform.h"

namespace vesk {

using Values = std::map<std::string, int, std::less<>>;
using Lines = std::vector<std::string>;

// Only what has been flushed reaches `flushed`.
class MemoryStore : public Store {
 public:
  // The first opening of a name creates an empty entry. References into a std::map survive later
  // insertions, so records stay valid while others are opened, but the store must outlive them.
  std::unique_ptr<Record> open(std::string_view name) override {
    return std::make_unique<MemoryRecord>(flushed[std::string(name)], flushes);
  }

  std::map<std::string, Values> flushed;
  // Counts the flushes of all records together, whatever their names.
  int flushes = 0;

 private:
  class MemoryRecord : public Record {
   public:
    // The record works on its own copy, so a write is readable through it at once, yet is lost if
    // the record goes before a flush.
    MemoryRecord(Values& device, int& flushes)
        : values_(device), device_(device), flushes_(flushes) {}

    std::optional<int> read(std::string_view key) const override {
      const auto found = values_.find(key);
      if (found == values_.end()) return std::nullopt;
      return found->second;
    }
    void write(std::string_view key, int value) override { values_[std::string(key)] = value; }
    void flush() override {
      // Replaces the whole entry, so of two records open under one name, the last to flush wins,
      // even for keys that it never wrote.
      device_ = values_;
      ++flushes_;
    }

   private:
    Values values_;
    Values& device_;
    int& flushes_;
  };
};

struct FakeAudio : Audio {
  void play(std::string_view sound) override { played.emplace_back(sound); }
  // Counts every call, even one made while music is already playing.
  void loop(std::string_view /*music*/, int /*times*/) override {
    musicPlaying = true;
    ++musicStarts;
  }
  void stopAll() override { musicPlaying = false; }
  void setVolume(double level) override { volume = level; }

  Lines played;
  bool musicPlaying = false;
  int musicStarts = 0;
  double volume = 1;
};

struct FakeBrowser : Browser {
  void open(const UrlRequest& request) override {
    // Address and window are joined by a bar, so that a test can compare one string.
    opened.push_back(request.url() + '|' + request.window);
  }

  Lines opened;
};

// The test says when a sign-in completes.
struct FakeGameServices : GameServices {
  bool supported() const override { return available; }
  void create() override { called("create"); }
  void signIn() override { called("signIn"); }
  bool isSignedIn() const override { return signedIn; }
  void submitScore(const std::string& board, int score) override {
    // A score of 40 on board "b" is kept as "submit b 40".
    called("submit " + board + ' ' + std::to_string(score));
  }
  void showLeaderboard(const std::string& board) override { called("show " + board); }

  // The flag is set before the dispatch, so a listener that asks isSignedIn() already gets true.
  void completeSignIn() {
    signedIn = true;
    onSignedIn.dispatch();
  }

  bool available = true;
  bool signedIn = false;
  bool failing = false;
  Lines calls;

 private:
  // While `failing` is set, the throw comes before the recording, so `calls` lists only what got
  // through.
  void called(const std::string& call) {
    if (failing) throw std::runtime_error("no connection");
    calls.push_back(call);
  }
};

}  // namespace vesk
