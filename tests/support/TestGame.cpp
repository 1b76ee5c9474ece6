/*
 * Sets up the fakes while the arguments for game are evaluated, which works because game is
 * declared after them, so the saved values are in the store before the game exists.
 */
#include "support/TestGame.h"

namespace vesk {

TestDevice::TestDevice(const TestOptions& options)
    : game(stage, prepare(options),
           {"board", "https://example.org/store?id=a b", "https://example.org/share"}) {}

Platform TestDevice::prepare(const TestOptions& options) {
  using enum TestOptions::Services;
  saved() = options.saved;
  services.available = options.services != Unsupported;
  services.failing = options.services == Failing;
  // The callback captures this, so the device must stay at its address while lines are logged.
  if (options.keepsLog) debug = DebugLog([this](const std::string& line) { log.push_back(line); });
  GameServices& client =
      options.services == OnDevice ? static_cast<GameServices&>(deviceServices) : services;
  return {audio, store, browser, client, seededRandom(1), debug};
}

}  // namespace vesk
