#pragma once

#include "Main.h"
#include "shell/DeviceGameServices.h"
#include "support/Fakes.h"
#include "support/Player.h"

namespace vesk {

inline Values saveWith(int pack1, int pack2 = 0, int pack3 = 0, int sound = 0, int dark = 1) {
  return {{"levelcount", pack1},
          {"level2count", pack2},
          {"level3count", pack3},
          {"soundcount", sound},
          {"temacount", dark}};
}

struct TestOptions {
  enum class Services { Fake, Unsupported, Failing, OnDevice };

  Values saved;
  Services services = Services::Fake;
  bool keepsLog = true;
};

// The game on a device that is all fakes. A base class of TestGame, so that it is made first.
struct TestDevice {
  explicit TestDevice(const TestOptions& options);

  Values& saved() { return store.flushed["vesk_local_data"]; }

  Lines log;
  DebugLog debug;
  FakeAudio audio;
  MemoryStore store;
  FakeBrowser browser;
  Stage stage;
  FakeGameServices services;
  DeviceGameServices deviceServices{stage, store, "board"};
  Main game;

 private:
  Platform prepare(const TestOptions& options);
};

// A game without a window, just started, and someone to play it.
struct TestGame : TestDevice, Player {
  explicit TestGame(const TestOptions& options = {}) : TestDevice(options), Player(stage, game) {}
  explicit TestGame(const Values& save) : TestGame(TestOptions{save}) {}
};

}  // namespace vesk
