#include "host/App.h"

#include <algorithm>

namespace vesk {
namespace {

// A slow frame is made up for. After a longer stall the game goes on from where it was.
constexpr Ticks kMostToCatchUp{30};

Settings readSettings(const Assets& assets) {
  const std::string name = "settings.conf";
  const std::string text = assets.read(name);
  try {
    return Settings::parse(text);
  } catch (const std::runtime_error& fault) {
    assets.reportBroken(name, fault.what());
  }
}

// Always below 1, which uniform_real_distribution does not quite promise.
double fraction(std::mt19937& engine) {
  return static_cast<double>(engine()) / (static_cast<double>(std::mt19937::max()) + 1);
}

}  // namespace

App::App(const Options& options)
    : debug_(options.debug),
      settings_(readSettings(options.assets)),
      window_(options.width, options.height),
      renderer_(window_, options.assets),
      audio_(options.assets, debug_),
      store_(options.dataFolder, debug_),
      browser_(debug_),
      pointers_(window_, stage_.touches()),
      gameServices_(stage_, store_, settings_.leaderboardid),
      game_(stage_,
            {audio_, store_, browser_, gameServices_, [this] { return fraction(randomEngine_); },
             debug_},
            settings_) {}

void App::run() {
  quit_ = false;
  while (step(Clock::now())) {
    if (onScreen_) {
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextTick() - Clock::now());
      if (wait > 0ms) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait.count()));
    } else {
      SDL_WaitEvent(nullptr);
    }
  }
}

bool App::step(Clock::time_point now) {
  for (SDL_Event event; SDL_PollEvent(&event);) handle(event);
  if (onScreen_) {
    tickUntil(now);
    drawIfChanged();
  }
  return !quit_;
}

void App::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      quit_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setOnScreen(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setOnScreen(true);
      stage_.setActive(true);
      break;
    case SDL_WINDOWEVENT:
      handleWindow(event.window);
      break;
    default:
      pointers_.handle(event);
  }
}

void App::handleWindow(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      setOnScreen(false);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      setOnScreen(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      stage_.setActive(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      shown_.reset();
      break;
    default:
      break;
  }
}

// Off the screen the game neither draws nor ticks.
void App::setOnScreen(bool onScreen) {
  onScreen_ = onScreen;
  shown_.reset();
  if (onScreen) return;
  stage_.setActive(false);
  clockStart_.reset();
}

App::Clock::time_point App::nextTick() const {
  return clockStart_.value_or(Clock::now()) +
         std::chrono::ceil<Clock::duration>(ticksGiven_ + Ticks{1});
}

void App::tickUntil(Clock::time_point now) {
  if (!clockStart_) {
    clockStart_ = now;
    ticksGiven_ = {};
  }
  const Ticks due = std::chrono::floor<Ticks>(now - *clockStart_);
  ticksGiven_ = std::max(ticksGiven_, due - kMostToCatchUp);
  for (; ticksGiven_ < due; ++ticksGiven_) stage_.tick();
}

void App::drawIfChanged() {
  DrawList picture = flatten(stage_.root());
  if (picture == shown_) return;
  renderer_.draw(picture);
  renderer_.present();
  shown_ = std::move(picture);
  ++framesDrawn_;
}

}  // namespace vesk
