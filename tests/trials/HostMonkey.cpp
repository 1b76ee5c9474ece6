// A seeded monkey plays the real program through SDL's event queue, as a careless device would:
// with fingers whose release never comes, mouse echoes, readings at no place, windows of any size
// and the focus coming and going. It checks that the game keeps a finger while its events wait
// and lets go of a lost one when the next touch begins, and at rest that it holds no finger.
// Usage: vesk_host_monkey [FIRST_SEED [RUNS [EVENTS_PER_RUN]]]
#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "host/App.h"
#include "stage/DrawList.h"
#include "support/Player.h"
#include "support/TempFolder.h"
#include "support/Trials.h"

namespace vesk {
namespace {

bool finite(const Clip& clip) {
  const std::array numbers{clip.place.x, clip.place.y, clip.rotation,
                           clip.scaleX,  clip.scaleY,  clip.alpha};
  return std::ranges::all_of(numbers, [](double number) { return std::isfinite(number); });
}

bool finiteTree(const Clip& clip) {
  return finite(clip) && std::ranges::all_of(clip.children(), [](const ClipPtr& child) {
           return finiteTree(*child);
         });
}

class HostMonkey {
 public:
  HostMonkey(unsigned seed, Tally& tally) : engine_(seed), tally_(tally) {
    data_.write("vesk_local_data", randomSave());
    app_ = std::make_unique<App>(App::Options{Assets::nearProgram(), data_.path, DebugLog(),
                                              below(600) + 1, below(1000) + 1});
    player_ = std::make_unique<Player>(app_->stage(), app_->game());
    // Past the splash, which takes no touches worth making.
    player_->waitFor(kMenuFrame);
  }

  void run(long long events) {
    for (long long i = 0; i < events; ++i, ++tally_.events) act();
    rest();
  }

 private:
  struct Finger {
    SDL_TouchID device;
    SDL_FingerID id;
    float x;
    float y;
  };

  // Out of the stage's way, in the window's margin or on an empty stretch of it.
  static constexpr SDL_FPoint kOutOfTheWay{0.5F, 0.02F};

  int below(int limit) { return static_cast<int>(engine_() % static_cast<unsigned>(limit)); }

  std::string randomSave() {
    const auto counter = [this](int size) {
      return std::to_string(std::min(size, below(size + 5)));
    };
    return "levelcount=" + counter(60) + "\nlevel2count=" + counter(60) +
           "\nlevel3count=" + counter(15) + "\nsoundcount=" + std::to_string(below(2)) +
           "\ntemacount=" + std::to_string(below(2)) + '\n';
  }

  // As fractions of the window, where fingers are given.
  SDL_FPoint anywhere() {
    const auto fraction = [this] { return static_cast<float>(below(1400)) / 1000 - 0.2F; };
    return {fraction(), fraction()};
  }

  SDL_FPoint inWindow(Point onStage) const {
    const Point onScreen = app_->window().stageToPixels().apply(onStage);
    const Point size = app_->window().pixelSize();
    return {static_cast<float>(onScreen.x / size.x), static_cast<float>(onScreen.y / size.y)};
  }

  // Something that answers a touch, seen or not, or else anywhere.
  SDL_FPoint target() {
    std::vector<Point> places;
    for (const ClipPtr& clip : app_->game().scene().root->children()) {
      if (clip->visible && !(clip->onTouchBegin.empty() && clip->onTap.empty()))
        places.push_back(clip->place);
    }
    if (places.empty() || below(4) == 0) return anywhere();
    return inWindow(places.at(below(static_cast<int>(places.size()))));
  }

  SDL_FPoint nowhere() {
    constexpr std::array kNoPlaces{NAN, INFINITY, -INFINITY};
    const float bad = kNoPlaces.at(below(3));
    const SDL_FPoint somewhere = anywhere();
    return std::array<SDL_FPoint, 3>{{{bad, bad}, {bad, somewhere.y}, {somewhere.x, bad}}}.at(
        below(3));
  }

  static void push(SDL_Event event) { SDL_PushEvent(&event); }

  void pushFinger(Uint32 type, const Finger& finger, SDL_FPoint at) {
    push({.tfinger = {.type = type,
                      .touchId = finger.device,
                      .fingerId = finger.id,
                      .x = at.x,
                      .y = at.y,
                      .pressure = 1}});
  }

  void pushMouse(Uint32 type, SDL_FPoint at, Uint32 which, Uint8 button, Uint32 state) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(app_->window().handle(), &width, &height);
    const int x = static_cast<int>(at.x * static_cast<float>(width));
    const int y = static_cast<int>(at.y * static_cast<float>(height));
    if (type == SDL_MOUSEMOTION) {
      push({.motion = {.type = type, .which = which, .state = state, .x = x, .y = y}});
    } else {
      push({.button = {.type = type, .which = which, .button = button, .x = x, .y = y}});
    }
  }

  void pushWindow(Uint8 what) { push({.window = {.type = SDL_WINDOWEVENT, .event = what}}); }

  Finger& someFinger() { return down_.at(below(static_cast<int>(down_.size()))); }

  void act() {
    const int dice = below(1000);
    if (dice < 190) {
      down_.push_back({.device = 1 + below(2), .id = nextFinger_++});
      const SDL_FPoint at = target();
      down_.back().x = at.x;
      down_.back().y = at.y;
      pushFinger(SDL_FINGERDOWN, down_.back(), at);
    } else if (dice < 445 && !down_.empty()) {
      Finger& finger = someFinger();
      const SDL_FPoint at = anywhere();
      finger.x = at.x;
      finger.y = at.y;
      pushFinger(SDL_FINGERMOTION, finger, at);
    } else if (dice < 600 && !down_.empty()) {
      const auto which = static_cast<size_t>(below(static_cast<int>(down_.size())));
      pushFinger(SDL_FINGERUP, down_[which], below(2) == 0 ? target() : anywhere());
      down_.erase(down_.begin() + static_cast<std::ptrdiff_t>(which));
    } else if (dice < 660 && !down_.empty()) {
      // Its release goes missing: nothing more is ever heard of this finger.
      const auto which = static_cast<size_t>(below(static_cast<int>(down_.size())));
      down_.erase(down_.begin() + static_cast<std::ptrdiff_t>(which));
      ++tally_.lostFingers;
    } else if (dice < 710) {
      const Finger finger =
          down_.empty() || below(2) == 0 ? Finger{.device = 1, .id = nextFinger_++} : someFinger();
      pushFinger(std::array<Uint32, 3>{SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP}.at(below(3)),
                 finger, nowhere());
    } else if (dice < 865) {
      mouse();
    } else if (dice < 890) {
      resize();
    } else if (dice < 930) {
      constexpr std::array<Uint8, 6> kWindowEvents{
          SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED,
          SDL_WINDOWEVENT_RESTORED,   SDL_WINDOWEVENT_EXPOSED,      SDL_WINDOWEVENT_SHOWN};
      if (below(5) == 0) {
        push({.type = below(2) == 0 ? Uint32{SDL_APP_WILLENTERBACKGROUND}
                                    : Uint32{SDL_APP_DIDENTERFOREGROUND}});
      } else {
        pushWindow(kWindowEvents.at(below(static_cast<int>(kWindowEvents.size()))));
      }
    } else if (dice < 945) {
      fingerBetweenTouches();
    } else if (dice < 997) {
      // Several events to a frame, as a busy device delivers them, and now and then a long wait.
      // Drawing takes most of the run's time.
      step(Ticks{below(3) == 0 ? below(120) : 1});
    } else {
      rest();
    }
  }

  // The left button, other buttons, and the echoes of fingers that SDL marks as such.
  void mouse() {
    const Uint32 which = below(5) == 0 ? SDL_TOUCH_MOUSEID : 0;
    const Uint8 button = below(6) == 0 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
    switch (below(4)) {
      case 0:
        pushMouse(SDL_MOUSEBUTTONDOWN, target(), which, button, 0);
        break;
      case 1:
        pushMouse(SDL_MOUSEBUTTONUP, below(2) == 0 ? target() : anywhere(), which, button, 0);
        break;
      case 2:
        pushMouse(SDL_MOUSEMOTION, anywhere(), which, 0, below(4) == 0 ? 0 : SDL_BUTTON_LMASK);
        break;
      default:
        pushFinger(SDL_FINGERDOWN + below(3), {.device = SDL_MOUSE_TOUCHID, .id = below(3)},
                   target());
    }
  }

  // A finger holds a piece while other touches begin: first with its next event waiting behind
  // the touch's own, when the game must keep it, and then lost, when the game must let it go. No
  // finger comes down for SDL, so every finger would seem lost but for what waits.
  void fingerBetweenTouches() {
    step(Ticks{1});  // so that no touch that was pushed before can take the piece
    std::vector<PieceKind> kinds(kPieces.begin(), kPieces.end());
    std::ranges::shuffle(kinds, engine_);
    const Point probed = app_->window().toStage({kOutOfTheWay.x, kOutOfTheWay.y});
    for (const PieceKind kind : kinds) {
      const Clip& piece = player_->piece(kind);
      const std::optional<Point> spot = player_->uncoveredSpot(kind);
      if (!spot || app_->stage().touches().draggedBy(piece)) continue;

      Finger finger{.device = 1 + below(2), .id = nextFinger_++};
      const SDL_FPoint at = inWindow(*spot);
      finger.x = at.x;
      finger.y = at.y;
      pushFinger(SDL_FINGERDOWN, finger, at);
      step(Ticks{});  // no time passes, so that nothing but these events can let go of the piece
      const std::optional<TouchId> holder = app_->stage().touches().draggedBy(piece);
      if (!holder || app_->stage().root().touchTarget(probed) == &piece) {
        down_.push_back(finger);  // the board is locked, or the other touches would take the piece
        return;
      }

      probe();
      pushFinger(SDL_FINGERMOTION, finger, anywhere());
      step(Ticks{});
      require(app_->stage().touches().draggedBy(piece) == holder,
              "a finger whose event waits has been let go");

      ++tally_.lostFingers;
      probe();
      step(Ticks{});
      require(app_->stage().touches().draggedBy(piece) != holder,
              "a lost finger still holds a piece after a touch began");
      return;
    }
  }

  // A touch that begins and ends out of the way.
  void probe() {
    const Finger finger{.device = 1, .id = nextFinger_++};
    pushFinger(SDL_FINGERDOWN, finger, kOutOfTheWay);
    pushFinger(SDL_FINGERUP, finger, kOutOfTheWay);
  }

  void resize() {
    const int width = below(3) == 0 ? 1 + below(8) : 1 + below(1200);
    const int height = below(3) == 0 ? 1 + below(8) : 1 + below(2000);
    SDL_SetWindowSize(app_->window().handle(), width, height);
    pushWindow(SDL_WINDOWEVENT_SIZE_CHANGED);
  }

  void step(Ticks time) {
    now_ += std::chrono::ceil<App::Clock::duration>(time);
    require(app_->step(now_), "the program quit by itself");
    for (const PieceKind kind : kPieces) {
      require(finite(player_->piece(kind)), "a piece stands at no place");
    }
    tally_.frames.insert(player_->frame());
  }

  void rest() {
    // The fingers that the monkey still holds come up. Those whose release went missing send
    // nothing: the probe's touch below must make the game let go of them.
    for (const Finger& finger : down_) pushFinger(SDL_FINGERUP, finger, {finger.x, finger.y});
    down_.clear();
    pushMouse(SDL_MOUSEBUTTONUP, kOutOfTheWay, 0, SDL_BUTTON_LEFT, 0);
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    push({.type = SDL_APP_DIDENTERFOREGROUND});
    step(Ticks{1});
    probe();
    step(Ticks{1});
    for (const PieceKind kind : kPieces) {
      require(!app_->stage().touches().draggedBy(player_->piece(kind)),
              "a finger that is up still holds a piece");
    }

    player_->wait(18s);  // the longest chain: a solve, a pack's end, and the menu's intro
    step(Ticks{1});
    const std::string fault = player_->incoherence();
    require(fault.empty(), fault);
    require(finiteTree(app_->stage().root()), "a clip stands at no place");
    require(!flatten(app_->stage().root()).empty(), "nothing is drawn");
    ++tally_.rests;
  }

  std::mt19937 engine_;
  Tally& tally_;
  TempFolder data_;
  std::unique_ptr<App> app_;
  std::unique_ptr<Player> player_;
  App::Clock::time_point now_;
  std::vector<Finger> down_;  // the fingers that the monkey holds down
  SDL_FingerID nextFinger_ = 1;
};

}  // namespace
}  // namespace vesk

int main(int argc, char** argv) {
  // The real renderer and the real mixer, but no display and no sound card.
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The links that it presses find no program to open them.
  SDL_setenv("PATH", "/nonexistent", 1);
  vesk::Tally tally;
  const bool sound = vesk::runSeeds(argc, argv, 5, 5000, [&](unsigned seed, long long events) {
    vesk::HostMonkey(seed, tally).run(events);
  });
  std::cout << tally.events << " events, " << tally.lostFingers << " lost fingers, " << tally.rests
            << " rests, " << tally.frames.size() << " different frames\n";
  SDL_Quit();
  return sound ? EXIT_SUCCESS : EXIT_FAILURE;
}
