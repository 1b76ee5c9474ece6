#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shell/SavedProgress.h"
#include "stage/Platform.h"

namespace vesk {

// Points for the levels that the record holds as solved.
int LeaderboardScore(const SavedProgress& progress);

// The game's side of the game services. No failure of theirs ever reaches the game or the player.
class Leaderboard {
 public:
  Leaderboard(GameServices& services, std::string id, const SavedProgress& progress,
              const DebugLog& debug)
      : services_(services), leaderboardid(std::move(id)), progress_(progress), debug_(debug) {}

  // Creates the client where there is one. It does not sign in.
  void setUp();

  // "reportrecord" submits the score and "showleaderboard" shows the board, both only while the
  // player is signed in. Nothing is queued: the next report carries the whole score again.
  void setGameCenter(std::string_view command, int score = 0) const;
  void reportScore() const { setGameCenter("reportrecord", LeaderboardScore(progress_)); }

  // The action of the menu's button. Signing in takes time, so the first press only does that.
  void signInAndShow() const;

 private:
  void onSignedIn() const { reportScore(); }
  void guarded(const std::function<void()>& call) const;

  GameServices& services_;
  std::string leaderboardid;
  const SavedProgress& progress_;
  const DebugLog& debug_;
  bool hasClient_ = false;
};

}  // namespace vesk
