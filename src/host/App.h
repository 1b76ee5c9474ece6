#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

#include "Main.h"
#include "host/FileStore.h"
#include "host/LockedFolder.h"
#include "host/MixerAudio.h"
#include "host/Pointers.h"
#include "host/Renderer.h"
#include "host/SystemBrowser.h"
#include "host/Window.h"
#include "shell/DeviceGameServices.h"

namespace vesk {

// The game on a real device: its window, its services and the loop that runs them.
class App {
 public:
  using Clock = std::chrono::steady_clock;

  struct Options {
    Assets assets;
    DataFolder dataFolder;
    DebugLog debug;
    int width = 480;
    int height = 800;
    DebugLog told = DebugLog();  // what the player hears of: saves that fail, and why
  };

  // Throws HostError if the game cannot run here, and WindowClosed if another program closed the
  // window before it showed.
  explicit App(const Options& options);
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  ~App();

  // Returns when the user or the system asks the program to quit.
  void run();

  // One turn of run(), without the waiting: gives the stage the ticks that are due by `now`, takes
  // the pending events, and draws if anything looks different. False once it is time to quit.
  bool step(Clock::time_point now);

  Stage& stage() { return stage_; }
  const Main& game() const { return game_; }
  const Window& window() const { return window_; }

  long long framesDrawn() const { return framesDrawn_; }

 private:
  void handle(const SDL_Event& event);
  void handleWindow(const SDL_WindowEvent& event);
  void setOnScreen(bool onScreen);
  void tickUntil(Clock::time_point now);
  void drawIfChanged();
  Clock::time_point nextWake() const;

  DebugLog debug_;
  DebugLog told_;
  Settings settings_;
  LockedFolder dataFolder_;  // before the window, so that a second copy ends before it shows one
  Window window_;
  Renderer renderer_;
  MixerAudio audio_;
  FileStore store_;
  SystemBrowser browser_;

  Stage stage_;
  Pointers pointers_;
  DeviceGameServices gameServices_;
  Main game_;

  bool quit_ = false;
  bool onScreen_ = false;  // until SDL hears that the window is shown
  bool framed_ = false;    // whether the window has been kept within the display with its frame
  std::optional<Clock::time_point> clockStart_;  // empty while the stage's clock stands still
  Ticks ticksGiven_{};                           // since clockStart_
  std::optional<DrawList> shown_;                // empty while the window's content is in doubt
  Ticks quietFor_{};                             // since the last event or frame
  long long framesDrawn_ = 0;
};

}  // namespace vesk
