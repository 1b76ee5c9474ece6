#pragma once

namespace vesk {

enum class Ease {
  Linear,
  GentleOut,  // what a tween uses unless it says otherwise
  StrongOut,
  BackOut,    // overshoots the end and comes back
  BackInOut,  // also draws back before it starts
};

// How far a value has come after the fraction `t` of its time: 0 at 0 and 1 at 1.
double eased(Ease ease, double t);

}  // namespace vesk
