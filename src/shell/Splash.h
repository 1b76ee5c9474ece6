#pragma once

#include <memory>

#include "art/Scene.h"
#include "confetti/Confetti.h"
#include "shell/Leaderboard.h"
#include "shell/SavedProgress.h"
#include "shell/SoundSetting.h"
#include "shell/Theme.h"

namespace vesk {

// The game's one confetti object, hidden and not yet on the stage.
std::shared_ptr<Confetti> makeGameConfetti(const Platform& platform);

// The entry script of frame 1: fades the splash in, starts everything up meanwhile, and then moves
// to the menu. Touches do not shorten it.
void enterSplash(Scene& scene, const Theme& theme, const SoundSetting& sound,
                 const std::shared_ptr<Confetti>& c, SavedProgress& progress,
                 Leaderboard& leaderboard);

}  // namespace vesk
