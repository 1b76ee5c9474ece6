#pragma once

#include <memory>
#include <string>

#include "stage/Platform.h"
#include "stage/Stage.h"

namespace vesk {

// Game services without a network: the best score of each leaderboard is kept in a record on the
// device and shown on a panel above the game. A client of an online service would take its place.
class DeviceGameServices : public GameServices {
 public:
  static constexpr std::string_view kRecordName = "vesk_leaderboards";

  // Without a leaderboard to serve there is no client.
  DeviceGameServices(Stage& stage, Store& store, const std::string& leaderboard)
      : stage_(stage), store_(store), supported_(!leaderboard.empty()) {}

  bool supported() const override { return supported_; }
  void create() override { bestScores_ = store_.open(kRecordName); }
  void signIn() override;
  bool isSignedIn() const override { return signedIn_; }
  void submitScore(const std::string& leaderboard, int score) override;
  void showLeaderboard(const std::string& leaderboard) override;

 private:
  // Nothing if none is kept, or if what is kept cannot be one of ours.
  std::optional<int> bestScore(const std::string& leaderboard) const;
  void show(ClipPtr clip);
  void dismiss();

  Stage& stage_;
  Store& store_;
  bool supported_;
  bool signedIn_ = false;
  std::unique_ptr<Record> bestScores_;
  ClipPtr shown_;  // the panel or the notice of a sign-in
};

}  // namespace vesk
