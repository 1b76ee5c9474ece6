/*
 * Rains confetti on a bare stage with scripted random numbers and counts the pieces as time
 * passes. make() connects a Confetti to the script and the log, and run() drives the clock. The
 * tests then read the clip tree, which has one container for each run and one child for each piece
 * not yet removed.
 */
#include "confetti/Confetti.h"

#include <gmock/gmock.h>

#include <deque>

#include "stage/Stage.h"
#include "support/Fakes.h"
#include "support/Player.h"

namespace vesk {
namespace {

class ConfettiTest : public testing::Test {
 protected:
  Confetti& make(Confetti::Attributes attributes) {
    const Random random = [this] {
      // A script that has run out gives 0.5, so tests that only count pieces need none.
      if (script.empty()) return 0.5;
      const double next = script.front();
      script.pop_front();
      return next;
    };
    const auto confetti = std::make_shared<Confetti>(random, debug, std::move(attributes));
    stage.root().addChild(confetti);
    return *confetti;
  }

  void run(Seconds time) { runFor(stage, time); }

  static std::vector<int> piecesPerRun(const Confetti& confetti) {
    std::vector<int> counts;
    for (const ClipPtr& container : confetti.children()) counts.push_back(container->childCount());
    return counts;
  }

  std::deque<double> script;  // the next random numbers
  Lines log;
  DebugLog debug{[this](const std::string& line) { log.push_back(line); }};
  // Declared last and so destroyed first, before the script and the log that its confetti's
  // callbacks use.
  Stage stage;
};

TEST_F(ConfettiTest, APieceFallsAsItsRandomNumbersSay) {
  Confetti& confetti = make({.height = 600, .colors = {{0xFF0000, 0x00FF00}}, .maxPieces = 1});
  // frame, direction, colour, turn, x, drift, fall time, delay, scale, alpha
  script = {0, 0.7, 0.6, 500.5 / 720, 0.25, 0.4, 0.5, 0.25, 0.3, 0.8};
  confetti.start();
  // Held here, so it can still be read after it has left its container.
  const ClipPtr piece = confetti.children().at(0)->children().at(0);
  EXPECT_EQ(piece->tint.applyTo(kBlack), 0x00FF00);
  EXPECT_EQ(piece->rotation, 140);
  EXPECT_EQ(piece->scaleY, 0.3);
  EXPECT_EQ(piece->alpha, 0.8);

  run(1s);
  EXPECT_EQ(piece->place, (Point{120, -20}));
  // Half of the fall: after a delay of 1 s it takes 3 s from -20 to 620, while x drifts from 120
  // to 132.
  run(1500ms);
  EXPECT_EQ(piece->place, (Point{126, 300}));
  run(1500ms);
  EXPECT_EQ(piece->place, (Point{132, 620}));
  EXPECT_EQ(piece->rotation, -500);
  EXPECT_EQ(piece->parent(), nullptr);
}

TEST_F(ConfettiTest, EachRunFillsItsOwnContainerOnceAndEmptiesIt) {
  Confetti& confetti = make({.maxPieces = 40});
  confetti.start();
  run(Ticks{10});
  // One piece at the start and one more on each of the ten ticks.
  EXPECT_EQ(piecesPerRun(confetti), std::vector{11});
  run(4s);
  confetti.start();
  run(1s);
  EXPECT_EQ(piecesPerRun(confetti), (std::vector{40, 40}));
  run(4s);
  // The second run is 5 s old and still full; the first has emptied, but its container stays.
  EXPECT_EQ(piecesPerRun(confetti), (std::vector{0, 40}));
  run(10s);
  EXPECT_EQ(piecesPerRun(confetti), (std::vector{0, 0}));
}

TEST_F(ConfettiTest, ClearRestartsTheRainUnlessItIsStopped) {
  Confetti& confetti = make({});  // 1000 pieces, two to a batch
  confetti.remove();
  confetti.start();
  run(Ticks{2});
  EXPECT_EQ(piecesPerRun(confetti), std::vector{5});
  confetti.clear();
  run(Ticks{1});
  // The next batch brings two, without the single piece that start() adds: before, it was 1 + 2 *
  // 2.
  EXPECT_EQ(piecesPerRun(confetti), std::vector{2});
  confetti.remove();
  run(1s);
  EXPECT_EQ(piecesPerRun(confetti), std::vector{0});
}

TEST_F(ConfettiTest, WarnsFromThreeThousandPiecesOn) {
  make({.maxPieces = 2999});
  EXPECT_THAT(log, testing::IsEmpty());
  make({.maxPieces = 3000});
  EXPECT_THAT(log, testing::ElementsAre(testing::StartsWith("WARNING")));
}

}  // namespace
}  // namespace vesk
