/*
 * Computes the score from saved progress and passes requests to the game services, with exceptions
 * caught and logged on the way. setUp() comes first, since the other calls do nothing without a
 * client.
 */
#include "shell/Leaderboard.h"

#include <exception>

#include "shell/LevelPack.h"

namespace vesk {

int LeaderboardScore(const SavedProgress& progress) {
  int score = 0;
  // Ten levels solved in pack 1 and two in pack 2 give 10 * 20 + 2 * 30 = 260.
  for (const LevelPack& pack : kLevelPacks)
    score += progress.stored(pack.counter) * pack.scoreWeight;
  return score;
}

void Leaderboard::guarded(const std::function<void()>& call) const {
  try {
    call();
  } catch (const std::exception& failure) {
    debug_.line(std::string("game services failed: ") + failure.what());
  }
}

void Leaderboard::setUp() {
  guarded([this] {
    if (!services_.supported()) {
      debug_.line("google games not supported");
      return;
    }
    services_.create();
    services_.onSignedIn.add("onSignedIn", [this] { onSignedIn(); });
    // Neither changes anything in the game: each call asks afresh whether we are signed in.
    services_.onSignInFailed.add("onSignInFailed", [] {});
    services_.onSignedOut.add("onSignedOut", [] {});
    // Set last: if create() throws, the flag stays false and later calls leave the services alone.
    hasClient_ = true;
  });
}

void Leaderboard::setGameCenter(std::string_view command, int score) const {
  guarded([&] {
    if (!hasClient_ || !services_.isSignedIn()) return;
    if (command == "showleaderboard") services_.showLeaderboard(leaderboardid);
    if (command == "reportrecord") services_.submitScore(leaderboardid, score);
  });
}

void Leaderboard::signInAndShow() const {
  if (!hasClient_) return;
  guarded([this] {
    services_.signIn();
    // Shows the board only if signed in by now. The score of -1 is not used by this command.
    setGameCenter("showleaderboard", -1);
  });
}

}  // namespace vesk
