#include "stage/Easing.h"

#include <cmath>

namespace vesk {
namespace {

// With these pulls the curves leave their range by a tenth.
constexpr double kPull = 1.70158;
constexpr double kPullPerHalf = kPull * 1.525;

double backIn(double t, double pull) { return t * t * ((pull + 1) * t - pull); }

}  // namespace

double eased(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear:
      break;
    case Ease::GentleOut:
      return 1 - (1 - t) * (1 - t);
    case Ease::StrongOut:
      return 1 - std::pow(1 - t, 5);
    case Ease::BackOut:
      return 1 - backIn(1 - t, kPull);
    case Ease::BackInOut:
      return t < 0.5 ? backIn(2 * t, kPullPerHalf) / 2 : 1 - backIn(2 - 2 * t, kPullPerHalf) / 2;
  }
  return t;
}

}  // namespace vesk
