#include "host/App.h"

#include <algorithm>
#include <random>

namespace vesk {
namespace {

// A slow frame is made up for. After a longer stall the game goes on from where it was.
constexpr Ticks kMostToCatchUp{30};

// Waking up costs more than a tick does. Once nothing has happened for longer than the game ever
// pauses in the middle of something, the loop fetches its ticks in batches until the next event.
constexpr Ticks kQuietBeforeDozing = 3s;
constexpr Ticks kTicksPerDoze{6};

Settings readSettings(const Assets& assets) {
  const std::string name = "settings.conf";
  const std::string text = assets.read(name);
  try {
    return Settings::parse(text);
  } catch (const std::runtime_error& fault) {
    assets.reportBroken(name, fault.what());
  }
}

}  // namespace

App::App(const Options& options)
    : debug_(options.debug),
      told_(options.told),
      settings_(readSettings(options.assets)),
      dataFolder_(options.dataFolder, debug_, told_),
      window_(options.width, options.height, told_),
      renderer_(window_, options.assets),
      audio_(options.assets, debug_),
      store_(dataFolder_.folder(), debug_, told_),
      browser_(debug_),
      pointers_(window_, stage_.touches()),
      gameServices_(stage_, store_, settings_.leaderboardid),
      game_(stage_,
            {audio_, store_, browser_, gameServices_, seededRandom(std::random_device{}()), debug_},
            settings_) {
  window_.onForcedEnd([this] { store_.saveUnsaved(); });
}

// The store goes before the window, which may still be ended by the X server as it closes.
App::~App() { window_.onForcedEnd({}); }

void App::run() {
  quit_ = false;
  while (step(Clock::now())) {
    if (onScreen_) {
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextWake() - Clock::now());
      if (wait > 0ms) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait.count()));
    } else if (const std::optional<std::chrono::milliseconds> reminder = window_.remind()) {
      SDL_WaitEventTimeout(nullptr, static_cast<int>(reminder->count()));
    } else {
      SDL_WaitEvent(nullptr);
    }
  }
}

bool App::step(Clock::time_point now) {
  // The ticks first: they are older than the events, and must not shorten a wait that one starts.
  if (onScreen_) tickUntil(now);
  for (SDL_Event event; SDL_PollEvent(&event);) {
    handle(event);
    quietFor_ = {};
  }
  // The clock of a window just shown starts now.
  if (onScreen_) tickUntil(now);
  if (window_.gone()) return !quit_;  // nothing more is drawn in it, nor asked of it
  // A window manager says how large its frame is as it first shows the window.
  if (!framed_ && onScreen_) {
    window_.keepFrameWithinUsableArea();
    framed_ = true;
  }
  if (onScreen_) drawIfChanged();
  return !quit_;
}

void App::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      quit_ = true;
      store_.saveUnsaved();  // the last chance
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
    case SDL_DISPLAYEVENT:  // on X11, of a display that comes or goes, but not of one that resizes
      window_.keepWithinDisplays();
      window_.keepFrameWithinUsableArea();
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
    // SDL says so as the window itself is mapped, or as a window manager says so of a window
    // that it may yet keep unmapped; and the window may be mapped before the frame round it, which
    // exposes it once it is mapped too.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      setOnScreen(window_.shows());
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      stage_.setActive(false);
      store_.saveUnsaved();  // the player may be about to end the game
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      stage_.setActive(true);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      window_.keepWithinLimit();  // before the next frame is presented
      shown_.reset();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      if (!onScreen_ && window_.shows()) setOnScreen(true);
      shown_.reset();
      break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      shown_.reset();
      break;
    default:
      break;
  }
}

// Off the screen the game neither draws nor ticks, and the system may end it without warning.
void App::setOnScreen(bool onScreen) {
  onScreen_ = onScreen;
  shown_.reset();
  if (onScreen) return;
  stage_.setActive(false);
  clockStart_.reset();
  store_.saveUnsaved();
}

App::Clock::time_point App::nextWake() const {
  if (!clockStart_) return Clock::now();
  const Ticks ahead = quietFor_ < kQuietBeforeDozing ? Ticks{1} : kTicksPerDoze;
  return *clockStart_ + std::chrono::ceil<Clock::duration>(ticksGiven_ + ahead);
}

void App::tickUntil(Clock::time_point now) {
  if (!clockStart_) {
    clockStart_ = now;
    ticksGiven_ = {};
  }
  const Ticks due = std::chrono::floor<Ticks>(now - *clockStart_);
  ticksGiven_ = std::max(ticksGiven_, due - kMostToCatchUp);
  for (; ticksGiven_ < due; ++ticksGiven_, ++quietFor_) stage_.tick();
}

void App::drawIfChanged() {
  DrawList picture = flatten(stage_.root());
  if (picture == shown_) return;
  renderer_.draw(picture);
  renderer_.present();
  shown_ = std::move(picture);
  quietFor_ = {};
  ++framesDrawn_;
}

}  // namespace vesk
