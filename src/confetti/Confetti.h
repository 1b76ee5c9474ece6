#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "stage/Clip.h"
#include "stage/Platform.h"
#include "stage/Time.h"

namespace vesk {

// Rains small coloured pieces from just above an area to just below it. It must be on the stage
// before start() is called.
class Confetti : public Clip {
 public:
  static constexpr double AVERAGE_PIECE_DIVIDER = 2.3145;
  static constexpr int DEFAULT_MAX_PIECES = 1000;
  static constexpr int MAX_PIECE_WARNING_THRESHOLD = 3000;
  static constexpr std::initializer_list<Rgb> DEFAULT_COLORS = {kBlack};

  using Symbol = std::function<ClipPtr()>;

  // Whatever is left out or 0 takes its default.
  struct Attributes {
    double width = 0;                        // default: the stage's
    double height = 0;                       // default: the stage's
    std::optional<std::vector<Rgb>> colors;  // an empty list leaves the pieces untinted
    int maxPieces = 0;
    Symbol symbol;    // makes a piece; default: a ConfettiPiece
    Seconds speed{};  // the shortest fall time; default: a second for each 150 px
  };

  Confetti(Random random, const DebugLog& debug, Attributes given);

  // Begins a run. The pieces of earlier runs fall on.
  void start() { init(); }

  // Adds no more pieces; those that fall, fall on.
  void stop();

  // Removes the current run's pieces at once. Unless stopped, the run then fills up again.
  void clear();

  void remove();

 private:
  void addedToStage() override { setVariablesAndAttributes(); }
  void setVariablesAndAttributes();
  void init();
  void checkForAdditionalConfetti();
  void createBatchOfConfetti(int count = 1);
  ClipPtr newConfetti();
  static void removeConfettiPiece(const ClipHandle& piece);

  Random random_;
  const DebugLog& debug_;

  Attributes attributes;
  double fallWidth_num = 0;
  double fallHeight_num = 0;
  std::vector<Rgb> colors_arr;
  int maxPieces_num = 0;
  Symbol symbol;
  Seconds minFallTime_num{};
  Seconds maxFallTime_num{};
  Seconds maxFallDelay_num{};
  int batchAmount_num = 1;
  int totalPieces_num = 0;  // counted after the latest addition; pieces that land do not lower it
  ClipPtr container_mc;     // holds the current run
};

}  // namespace vesk
