// What the monkeys share: their tally, their one way to fail, and the loop over their seeds.
#pragma once

#include <cstdlib>
#include <functional>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>

#include "shell/ScreenFrame.h"

namespace vesk {

struct Tally {
  long long events = 0;
  long long solves = 0;
  long long lostFingers = 0;
  long long rests = 0;
  std::set<ScreenFrame> frames;
};

// Ends the run with the seed that led there.
inline void require(bool holds, const std::string& otherwise) {
  if (!holds) throw std::runtime_error(otherwise);
}

// Usage: PROGRAM [FIRST_SEED [RUNS [EVENTS_PER_RUN]]]. Calls `run` for each seed until one fails.
inline bool runSeeds(int argc, char** argv, unsigned runs, long long events,
                     const std::function<void(unsigned seed, long long events)>& run) {
  const auto argument = [&](int index, unsigned otherwise) {
    return index < argc ? static_cast<unsigned>(std::strtoul(argv[index], nullptr, 10)) : otherwise;
  };
  const unsigned firstSeed = argument(1, 1);
  for (unsigned seed = firstSeed; seed < firstSeed + argument(2, runs); ++seed) {
    // Said beforehand, because a sanitizer would end the program without another word from us.
    std::cout << "seed " << seed << '\n' << std::flush;
    try {
      run(seed, argument(3, static_cast<unsigned>(events)));
    } catch (const std::exception& fault) {
      std::cout << "FAILED with seed " << seed << ": " << fault.what() << '\n';
      return false;
    }
  }
  return true;
}

}  // namespace vesk
