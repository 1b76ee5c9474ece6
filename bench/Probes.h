// The measurements. Each runs in a process of its own, so that none warms up or weighs on another.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "host/Sdl.h"

namespace vesk::bench {

using Clock = std::chrono::steady_clock;
using Figures = std::vector<double>;

struct Size {
  int width;
  int height;
};

inline constexpr Size kSmall{480, 800};
inline constexpr Size kLarge{1080, 1800};

double millisecondsSince(Clock::time_point start);
double peakMegabytes();
double residentMegabytes();

// Takes turns until `shown` holds, as the window shows once the server has mapped it, waiting a
// little for events between turns; throws if it never does.
void awaitShown(const std::function<bool()>& shown, const std::function<void()>& turn);

// The median time of a frame, in milliseconds, with the wait for the display switched off.
double frameTime(SDL_Renderer* renderer, const std::function<void()>& frame);

// The floor: a bare window that clears, inverts once and presents.
Figures floorLaunch();          // ms to the first frame
Figures floorFrame(Size size);  // ms a frame, peak MB
// As gameBesideNeighbour(), with the floor presenting a frame every tick, and without the screen.
Figures floorBesideNeighbour(Size size, bool oneRenderThread, std::chrono::milliseconds time);

Figures gameLaunch();
Figures gameHeaviestFrame(Size size);
Figures gameAtRest(bool inLevel);  // frames drawn, % of a core
Figures gameMinimised();           // frames drawn, % of a core, frames on return
Figures gameMoveLatency();         // the most frames from a move until it is shown
Figures gamePlayedThrough();       // peak MB, MB of growth

// Level 1-1 runs for real while another X client asks the server one question after another for
// `time`: the share of that client's time in per cent that went on answers slower than 1 ms, its
// slowest answer in ms, how many answers it had, the frames that the game drew meanwhile, the width
// and height that its window had by then, and those of the screen. Mesa draws with one thread, or
// with as many as it likes.
Figures gameBesideNeighbour(Size size, bool oneRenderThread, std::chrono::milliseconds time);

}  // namespace vesk::bench
