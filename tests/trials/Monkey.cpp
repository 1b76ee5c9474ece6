// A seeded monkey plays the game with five fingers and checks that it stays sound.
// Usage: vesk_monkey [FIRST_SEED [RUNS [EVENTS_PER_RUN]]]
#include <array>
#include <random>

#include "stage/DrawList.h"
#include "support/TestGame.h"
#include "support/Trials.h"

namespace vesk {
namespace {

class Monkey {
 public:
  Monkey(unsigned seed, Tally& tally)
      : engine_(seed),
        game_({.saved = randomSave(),
               .services = TestOptions::Services::OnDevice,
               .keepsLog = false}),
        counters_(game_.saved()),
        tally_(tally) {}

  void run(long long events) {
    for (long long i = 0; i < events; ++i, ++tally_.events) {
      act();
      check();
    }
    rest();
    leave();
  }

 private:
  static constexpr int kFingers = 5;

  int below(int limit) { return static_cast<int>(engine_() % limit); }

  Values randomSave() {
    const auto counter = [this](int size) {
      return std::min(size, std::array{0, 14, size - 1, size, below(size)}.at(below(5)));
    };
    return {{"levelcount", counter(60)},
            {"level2count", counter(60)},
            {"level3count", counter(15)},
            {"soundcount", below(2)},
            {"temacount", below(2)}};
  }

  Point anywhere() { return {below(7000) / 10.0 - 110, below(10000) / 10.0 - 100}; }

  // Something that answers a touch, seen or not.
  Point target() {
    std::vector<Point> places{anywhere()};
    for (const ClipPtr& clip : game_.game.scene().root->children()) {
      if (clip->visible && !(clip->onTouchBegin.empty() && clip->onTap.empty()))
        places.push_back(clip->place);
    }
    return places.at(below(static_cast<int>(places.size())));
  }

  void wait(Ticks time) {
    for (; time > Ticks{}; --time) {
      game_.stage.tick();
      tally_.frames.insert(game_.frame());
    }
  }

  void act() {
    TouchRouter& touches = game_.stage.touches();
    const TouchId finger = below(kFingers);
    const int dice = below(1000);
    if (dice < 200) {
      game_.tap(target());
    } else if (dice < 350) {
      touches.begin(finger, target());
    } else if (dice < 550) {
      touches.move(finger, anywhere());
    } else if (dice < 700) {
      touches.end(finger, below(2) == 0 ? anywhere() : target());
    } else if (dice < 730) {
      touches.cancel(finger);
    } else if (dice < 745) {
      game_.stage.setActive(below(3) != 0);
    } else if (dice < 975) {
      wait(Ticks{below(20)});  // less than a button's 0.4 s
    } else if (dice < 985) {
      wait(Ticks{below(240)});
    } else if (dice < 997) {
      solve();
    } else {
      rest();
      if (below(4) == 0) leave();
    }
  }

  void solve() {
    if (!levelPlayedOn(game_.frame()) || game_.celebrating()) return;
    if (below(2) == 0) {
      // Brings back the pieces that have been buried or thrown off the stage.
      game_.press("refresh");
      wait(toTicks(400ms));
      if (!levelPlayedOn(game_.frame())) return;
    }
    game_.solve();
    if (game_.celebrating()) ++tally_.solves;
  }

  // Entering a frame that is not defined throws, so a spare frame would end the run by itself.
  void check() {
    const SavedProgress& progress = game_.game.progress();
    const Values inMemory =
        saveWith(progress[SavedKey::levelcount], progress[SavedKey::level2count],
                 progress[SavedKey::level3count], progress[SavedKey::soundcount],
                 progress[SavedKey::temacount]);
    require(inMemory == game_.saved(), "the fields and the record disagree");
    for (const auto& [name, size] :
         {std::pair{"levelcount", 60}, {"level2count", 60}, {"level3count", 15}}) {
      const int step = inMemory.at(name) - counters_.at(name);
      require((step == 0 || step == 1) && inMemory.at(name) <= size,
              name + std::string(" fell or skipped"));
    }
    counters_ = inMemory;
    if (const LevelRecord* level = levelPlayedOn(game_.frame())) {
      require(level->number <= progress[level->pack.counter] + 1, "a locked level is being played");
    }
    game_.audio.played.clear();
  }

  void rest() {
    check();
    wait(toTicks(18s));  // the longest chain: a solve, a pack's end, and the menu's intro
    const std::string fault = game_.incoherence();
    require(fault.empty(), fault);
    require(!flatten(game_.stage.root()).empty(), "nothing is drawn");
    ++tally_.rests;
  }

  // The screen's own way out works, once the monkey has let go of everything: a piece that a
  // finger holds over the button is rightly in the way. Letting go drops pieces, and so does each
  // drag that clears the button; either can solve a level, and then the game moves on by itself.
  void leave() {
    for (TouchId finger = 0; finger < kFingers; ++finger) game_.stage.touches().cancel(finger);
    for (int tries = 0;; ++tries) {
      if (game_.celebrating()) wait(toTicks(18s));
      const ScreenFrame from = game_.frame();
      if (game_.stage.root().findChild("leaderboard")) game_.tap({1, 1});
      const Clip& exit = game_.clip(from == kMenuFrame    ? "giris"
                                    : levelPlayedOn(from) ? "backtolevelpage"
                                                          : "Home");
      if (tries == 9 || game_.stage.root().touchTarget(exit.place) == &exit) {
        game_.tap(exit.place);
        wait(toTicks(400ms));
        require(game_.frame() != from, "the screen cannot be left");
        return;
      }
      game_.drag(exit.place, {240, 560});  // a piece has been left on the button
    }
  }

  std::mt19937 engine_;
  TestGame game_;
  Values counters_;
  Tally& tally_;
};

}  // namespace
}  // namespace vesk

int main(int argc, char** argv) {
  vesk::Tally tally;
  const bool sound = vesk::runSeeds(argc, argv, 10, 5000, [&](unsigned seed, long long events) {
    vesk::Monkey(seed, tally).run(events);
  });
  std::cout << tally.events << " events, " << tally.solves << " solves, " << tally.rests
            << " rests, " << tally.frames.size() << " different frames\n";
  return sound && tally.solves > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
