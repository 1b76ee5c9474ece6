// The frames that only fade a clip in and then move on.
#pragma once

#include <functional>
#include <string_view>

#include "art/Scene.h"
#include "navigation/LevelPage.h"

namespace vesk {

// Fades a clip of the current frame in. Nothing cancels it: `doneTrans` runs when the time is up,
// whatever frame is shown by then.
void FadeTransition(Scene& scene, std::string_view clipName, Seconds duration,
                    std::function<void()> doneTrans);

// Entry scripts. The page must have a return fade.
void enterReturnFade(Scene& scene, const LevelPage& page);
void enterPackEnd(Scene& scene, const PackEnd& end);

}  // namespace vesk
