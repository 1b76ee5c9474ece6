// What the game needs of the device, apart from the screen. The host provides the real ones.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stage/Handlers.h"

namespace vesk {

// Base of the interfaces below: they are used through references and never copied.
class Service {
 public:
  Service() = default;
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;
  virtual ~Service() = default;
};

class Audio : public Service {
 public:
  // Plays a sound, named by its library name, from its beginning.
  virtual void play(std::string_view sound) = 0;
  virtual void loop(std::string_view music, int times) = 0;
  virtual void stopAll() = 0;

  // 0 to 1, for all sounds, playing or yet to come.
  virtual void setVolume(double volume) = 0;
};

// A named set of whole numbers that outlives the run.
class Record : public Service {
 public:
  virtual std::optional<int> read(std::string_view key) const = 0;
  virtual void write(std::string_view key, int value) = 0;

  // Stores all keys, or none of them if the device refuses.
  virtual void flush() = 0;
};

class Store : public Service {
 public:
  virtual std::unique_ptr<Record> open(std::string_view name) = 0;
};

struct UrlRequest {
  std::string address;
  std::vector<std::pair<std::string, std::string>> variables;  // sent by GET
  std::string window;

  // The address with the variables encoded into its query.
  std::string url() const;
};

// Leaves letters, digits and "-._~", and writes every other byte as %XX.
std::string percentEncoded(std::string_view text);

class Browser : public Service {
 public:
  virtual void open(const UrlRequest& request) = 0;
};

// A client of a leaderboard service. Any call may throw.
class GameServices : public Service {
 public:
  virtual bool supported() const = 0;

  // Comes before any of the calls below.
  virtual void create() = 0;

  // The outcome arrives later, through onSignedIn or onSignInFailed.
  virtual void signIn() = 0;
  virtual bool isSignedIn() const = 0;
  virtual void submitScore(const std::string& leaderboard, int score) = 0;
  virtual void showLeaderboard(const std::string& leaderboard) = 0;

  Handlers<> onSignedIn;
  Handlers<> onSignInFailed;
  Handlers<> onSignedOut;
};

// A new uniform value in [0, 1) on each call.
using Random = std::function<double()>;

// Copies of the result draw from one sequence.
Random seededRandom(unsigned seed);

// Lines for the developer. Without a sink they go nowhere. The sink takes one line at a time, from
// this log and its copies, whichever thread writes it: the host waits for some things on threads
// of their own.
class DebugLog {
 public:
  using Sink = std::function<void(const std::string& line)>;

  explicit DebugLog(Sink sink = {}) : sink_(std::move(sink)) {}

  void line(const std::string& text) const;

  // The label, a blank, and the shortest form of the value that reads back exactly.
  void line(std::string_view label, double value) const;

 private:
  Sink sink_;
  std::shared_ptr<std::mutex> turn_ = std::make_shared<std::mutex>();
};

struct Platform {
  Audio& audio;
  Store& store;
  Browser& browser;
  GameServices& gameServices;
  Random random;
  const DebugLog& debug;
};

}  // namespace vesk
