#include "shell/DeviceGameServices.h"

#include "art/MenuArt.h"
#include "shell/LevelPack.h"

namespace vesk {

void DeviceGameServices::signIn() {
  stage_.tweens().after(Ticks{1}, [this] {
    if (!signedIn_) {
      // Without this the first press of the button would seem to do nothing.
      show(art::signedInNotice());
      stage_.tweens().to(*shown_, {.alpha = 0}, {.duration = 500ms, .delay = 2500ms});
    }
    signedIn_ = true;
    onSignedIn.dispatch();
  });
}

void DeviceGameServices::submitScore(const std::string& leaderboard, int score) {
  if (bestScore(leaderboard) >= score) return;
  bestScores_->write(percentEncoded(leaderboard), score);
  bestScores_->flush();
}

void DeviceGameServices::showLeaderboard(const std::string& leaderboard) {
  show(art::leaderboardPanel(bestScore(leaderboard)));
  stage_.tweens().fadeIn(*shown_, {.duration = 200ms});
  shown_->onTouchBegin.add("dismiss", [this](const Touch&) { dismiss(); });
}

std::optional<int> DeviceGameServices::bestScore(const std::string& leaderboard) const {
  // Encoded, since an identifier may hold characters that a key cannot.
  const std::optional<int> stored = bestScores_->read(percentEncoded(leaderboard));
  // A damaged record may hold any number, but no score of ours lies beyond these.
  if (stored < 0 || stored > kHighestScore) return std::nullopt;
  return stored;
}

void DeviceGameServices::show(ClipPtr clip) {
  dismiss();
  shown_ = std::move(clip);
  stage_.root().addChild(shown_);
}

void DeviceGameServices::dismiss() {
  if (shown_) shown_->removeFromParent();
  shown_.reset();
}

}  // namespace vesk
