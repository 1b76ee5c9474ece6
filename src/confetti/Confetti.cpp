/*
 * Fills a container with randomly styled pieces, a batch on each tick, and lets tweens carry them
 * down. Joining the stage resolves the attributes into the working values, which start() then
 * relies on. Each piece is removed when its tween completes. The count that limits a run is taken
 * only as pieces are added or cleared, so a run that has reached its maximum does not replace
 * those that land.
 */
#include "confetti/Confetti.h"

#include <algorithm>
#include <cmath>

#include "confetti/ConfettiPiece.h"
#include "stage/Stage.h"

namespace vesk {
namespace {

constexpr double kPixelsPerSecond = 150;
constexpr double kMaxTurn = 720;
constexpr double kMaxDrift = 30;
constexpr Seconds kFallShortening = 3s;

}  // namespace

Confetti::Confetti(Random random, const DebugLog& debug, Attributes given)
    : random_(std::move(random)), debug_(debug), attributes(std::move(given)) {}

void Confetti::setVariablesAndAttributes() {
  const Symbol DEFAULT_SYMBOL = [this] { return std::make_shared<ConfettiPiece>(random_); };

  fallWidth_num = attributes.width != 0 ? attributes.width : Stage::kWidth;
  fallHeight_num = attributes.height != 0 ? attributes.height : Stage::kHeight;
  colors_arr = attributes.colors.value_or(DEFAULT_COLORS);
  maxPieces_num = attributes.maxPieces != 0 ? attributes.maxPieces : DEFAULT_MAX_PIECES;
  symbol = attributes.symbol ? attributes.symbol : DEFAULT_SYMBOL;
  minFallTime_num =
      attributes.speed > 0s ? attributes.speed : Seconds(fallHeight_num / kPixelsPerSecond);
  if (maxPieces_num >= MAX_PIECE_WARNING_THRESHOLD) {
    debug_.line(
        "WARNING: Setting a maxPiece value above 3,000 may result in severly decreased "
        "performance.");
  }

  totalPieces_num = 0;
  // For a height of 800 and no given speed, fall times range from 5.33 s to 10.67 s, before
  // newConfetti() shortens them, and delays reach up to 5.33 s.
  maxFallTime_num = 2 * minFallTime_num;
  maxFallDelay_num = minFallTime_num;
  // For 1000 pieces over a height of 800 this is 2.89, cut to 2. For 100 pieces it would be cut to
  // 0, and without the lower bound of 1 the run would never grow.
  batchAmount_num =
      std::max(1, static_cast<int>(maxPieces_num / (fallHeight_num / AVERAGE_PIECE_DIVIDER)));
}

void Confetti::init() {
  // An earlier container stays a child, so its pieces fall on, but clear() no longer reaches them.
  container_mc = std::make_shared<Clip>();
  addChild(container_mc);
  // The first piece in the new container sets the count back to 1, so a run can fill up even after
  // a full one.
  createBatchOfConfetti();
  onTick.add("checkForAdditionalConfetti", [this] { checkForAdditionalConfetti(); });
}

void Confetti::checkForAdditionalConfetti() {
  if (totalPieces_num < maxPieces_num) createBatchOfConfetti(batchAmount_num);
}

void Confetti::createBatchOfConfetti(int count) {
  for (int i = 0; i < count; ++i) {
    container_mc->addChild(newConfetti());
    totalPieces_num = container_mc->childCount();
  }
}

ClipPtr Confetti::newConfetti() {
  ClipPtr piece = symbol();
  const double frame = std::ceil(random_() * piece->timeline.frameCount());
  const double direction = random_() >= 0.5 ? 1 : -1;
  if (!colors_arr.empty()) {
    const double pick = random_() * static_cast<double>(colors_arr.size());
    // With three colours, 0.7 gives 2.1 and so index 2. The index stays within the list only while
    // random_() is below 1.
    piece->tint = Tint::full(colors_arr[static_cast<size_t>(pick)]);
  }
  const double turn = std::floor(random_() * kMaxTurn * direction);
  const double x = std::floor(random_() * fallWidth_num);
  const double drift = std::round(random_() * kMaxDrift) * direction;
  const Seconds fallTime = minFallTime_num + random_() * (maxFallTime_num - minFallTime_num);
  const Seconds delay = random_() * maxFallDelay_num;

  piece->timeline.gotoAndStop(static_cast<int>(frame));
  piece->rotation = normalizedDegrees(turn);
  // The caller adds the piece to the container only afterwards, so its symbol must know its height
  // before it joins the stage, as ConfettiPiece does.
  piece->place = {x, -piece->height()};
  piece->scaleX = piece->scaleY = random_();
  piece->alpha = random_();

  stage()->tweens().to(
      *piece, {.place = Point{x + drift, fallHeight_num + piece->height()}, .rotation = -turn},
      {.duration = fallTime - kFallShortening,
       .delay = delay,
       .ease = Ease::Linear,
       .onComplete = [handle = ClipHandle(piece)] { removeConfettiPiece(handle); }});
  return piece;
}

void Confetti::removeConfettiPiece(const ClipHandle& piece) {
  // A piece that is already gone gives null here and needs nothing more.
  if (const ClipPtr landed = piece.lock()) landed->removeFromParent();
}

void Confetti::stop() { onTick.remove("checkForAdditionalConfetti"); }

void Confetti::clear() {
  if (!container_mc) return;
  while (container_mc->childCount() > 0) {
    // This pointer keeps the piece alive while its tween is stopped and it leaves the container.
    const ClipPtr piece = container_mc->children().front();
    if (stage()) stage()->tweens().stop(*piece);
    removeConfettiPiece(piece);
    totalPieces_num = container_mc->childCount();
  }
}

void Confetti::remove() {
  stop();
  clear();
}

}  // namespace vesk
