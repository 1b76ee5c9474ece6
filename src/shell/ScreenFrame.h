#pragma once

namespace vesk {

// Every screen and every transition is one frame of the root clip, numbered from 1 to 312. The
// frames from 4 on are laid out in navigation/LevelPage.cpp.
using ScreenFrame = int;

inline constexpr ScreenFrame kSplashFrame = 1;
inline constexpr ScreenFrame kMenuFrame = 2;
inline constexpr ScreenFrame kPackSelectFrame = 3;

}  // namespace vesk
