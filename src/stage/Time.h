#pragma once

#include <chrono>

namespace vesk {

using namespace std::chrono_literals;

using Seconds = std::chrono::duration<double>;

// The stage's own clock. Every wait is rounded to whole ticks, so a run repeats exactly.
using Ticks = std::chrono::duration<long long, std::ratio<1, 60>>;

inline Ticks toTicks(Seconds time) { return std::chrono::round<Ticks>(time); }

}  // namespace vesk
