// Measures the game against a floor, a bare window of the same size and multisampling, and prints
// each figure beside its target. It needs a display; bench/run.sh gives it one.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "Probes.h"

namespace vesk::bench {
namespace {

using namespace std::chrono_literals;
using Probe = std::function<Figures()>;

double median(Figures values) {
  std::ranges::sort(values);
  return values.at(values.size() / 2);
}

[[noreturn]] void runAndReport(const Probe& probe, int pipeEnd) {
  try {
    const Figures figures = probe();
    _exit(write(pipeEnd, figures.data(), figures.size() * sizeof(double)) < 0 ? 1 : 0);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    _exit(1);
  }
}

Figures inOwnProcess(const Probe& probe) {
  std::array<int, 2> ends{};
  if (pipe(ends.data()) != 0) throw std::runtime_error("no pipe");
  const pid_t child = fork();
  if (child == 0) runAndReport(probe, ends[1]);
  close(ends[1]);
  Figures figures;
  for (double figure = 0; read(ends[0], &figure, sizeof figure) > 0;) figures.push_back(figure);
  close(ends[0]);
  waitpid(child, nullptr, 0);
  if (figures.empty()) throw std::runtime_error("a measurement failed");
  return figures;
}

// By turns, so that whatever else the machine is doing weighs on both alike.
void compare(const char* what, const Probe& game, const Probe& floor) {
  constexpr int kRounds = 5;
  Figures games;
  Figures floors;
  for (int round = 0; round < kRounds; ++round) {
    games.push_back(inOwnProcess(game).front());
    floors.push_back(inOwnProcess(floor).front());
  }
  std::printf("%-30s %.2f x  (%.2f ms against %.2f ms)  target: 1.5 x\n", what,
              median(games) / median(floors), median(games), median(floors));
}

constexpr auto kNeighbourTime = 4s;

std::string named(Size size) {
  return std::to_string(size.width) + " x " + std::to_string(size.height);
}

// What gameBesideNeighbour() and floorBesideNeighbour() found, side by side. `at` follows the
// frames.
void printWaits(const std::string& what, const Figures& game, const Figures& floor,
                const std::string& at = "") {
  std::printf(
      "%-30s %+.1f points  (%.1f %% against %.1f %% over 1 ms, slowest %.1f against %.1f ms, "
      "%.0f against %.0f frames in %lld s%s)  target: under 3 points\n",
      what.c_str(), game.at(0) - floor.at(0), game.at(0), floor.at(0), game.at(1), floor.at(1),
      game.at(3), floor.at(3), static_cast<long long>(kNeighbourTime.count()), at.c_str());
}

// While the game draws, any other program on the same X server should hardly notice it. Even a
// bare window that presents a frame every tick costs the others a little, as the server takes
// each frame in, and more the larger the window; a hold on the server around each of the game's
// frames costs them many times that. Within a few points of the floor is as good as presenting
// can be here.
void measureNeighbours() {
  for (const Size size : {kSmall, kLarge}) {
    for (const bool oneThread : {true, false}) {
      const Figures game =
          inOwnProcess([=] { return gameBesideNeighbour(size, oneThread, kNeighbourTime); });
      const Figures floor =
          inOwnProcess([=] { return floorBesideNeighbour(size, oneThread, kNeighbourTime); });
      printWaits("X waits, " + named(size) + (oneThread ? ", 1 thread" : ", all"), game, floor);
    }
  }
}

// The same on an ordinary laptop's screen under openbox, which bench/run.sh gives it. There the
// game asks for its usual size and, once the window manager has framed the window, fits the window
// and its frame to the screen. The floor is a bare window of the size that the game's took.
void measureLaptop() {
  for (const bool oneThread : {true, false}) {
    const Figures game =
        inOwnProcess([=] { return gameBesideNeighbour(kSmall, oneThread, kNeighbourTime); });
    const Size fitted{static_cast<int>(game.at(4)), static_cast<int>(game.at(5))};
    const Figures floor =
        inOwnProcess([=] { return floorBesideNeighbour(fitted, oneThread, kNeighbourTime); });
    if (static_cast<int>(floor.at(4)) != fitted.width ||
        static_cast<int>(floor.at(5)) != fitted.height) {
      throw std::runtime_error("the bare window did not keep the size of the game's");
    }
    const Size screen{static_cast<int>(game.at(6)), static_cast<int>(game.at(7))};
    printWaits("X waits, laptop " + named(screen) + " under openbox" +
                   (oneThread ? ", 1 thread" : ", all"),
               game, floor, " at " + named(fitted));
  }
}

void measureAll() {
  compare(
      "heaviest frame, 480 x 800", [] { return gameHeaviestFrame(kSmall); },
      [] { return floorFrame(kSmall); });
  compare(
      "heaviest frame, 1080 x 1800", [] { return gameHeaviestFrame(kLarge); },
      [] { return floorFrame(kLarge); });
  compare("launch to first frame", gameLaunch, floorLaunch);

  for (const bool inLevel : {false, true}) {
    const Figures rest = inOwnProcess([inLevel] { return gameAtRest(inLevel); });
    std::printf("%-30s %.0f frames, %.2f %% of a core  target: 0 frames, under 1 %%\n",
                inLevel ? "a level at rest" : "the menu at rest", rest.at(0), rest.at(1));
  }
  const Figures hidden = inOwnProcess(gameMinimised);
  std::printf(
      "%-30s %.0f frames, %.2f %% of a core, %.0f on return  target: 0 frames, 1 on return\n",
      "minimised", hidden.at(0), hidden.at(1), hidden.at(2));
  std::printf("%-30s shown in frame %.0f  target: 1\n", "a finger's move",
              inOwnProcess(gameMoveLatency).at(0));

  const double floorPeak = inOwnProcess([] { return floorFrame(kSmall); }).at(1);
  const Figures memory = inOwnProcess(gamePlayedThrough);
  std::printf("%-30s %+.1f MB  (%.1f MB against %.1f MB)  target: 30 MB\n", "peak memory",
              memory.at(0) - floorPeak, memory.at(0), floorPeak);
  std::printf("%-30s %+.2f MB  target: under 2 MB\n", "growth from level 1 to 135", memory.at(1));
  measureNeighbours();
}

}  // namespace

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

double residentMegabytes() {
  double allPages = 0;
  double residentPages = 0;
  std::ifstream("/proc/self/statm") >> allPages >> residentPages;
  return residentPages * getpagesize() / 1024 / 1024;
}

void awaitShown(const std::function<bool()>& shown, const std::function<void()>& turn) {
  const Clock::time_point until = Clock::now() + std::chrono::seconds(10);
  while (!shown() && Clock::now() < until) {
    SDL_WaitEventTimeout(nullptr, 5);
    turn();
  }
  if (!shown()) throw std::runtime_error("the window never showed");
}

double frameTime(SDL_Renderer* renderer, const std::function<void()>& frame) {
  constexpr int kFrames = 150;
  SDL_RenderSetVSync(renderer, 0);
  Figures times;
  for (int i = 0; i < kFrames; ++i) {
    const Clock::time_point start = Clock::now();
    frame();
    times.push_back(millisecondsSince(start));
  }
  return median(times);
}

}  // namespace vesk::bench

// With "neighbours", only how much the game holds up other X clients; with "laptop", only that on
// a laptop's screen under openbox.
int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  try {
    const std::string_view only = argc > 1 ? argv[1] : "";
    if (only == "neighbours") {
      vesk::bench::measureNeighbours();
    } else if (only == "laptop") {
      vesk::bench::measureLaptop();
    } else {
      vesk::bench::measureAll();
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
