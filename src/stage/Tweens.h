#pragma once

#include <functional>
#include <list>
#include <optional>
#include <vector>

#include "stage/Clip.h"
#include "stage/Easing.h"
#include "stage/Time.h"

namespace vesk {

// Where a tween takes a clip. What is not named is left alone.
struct TweenTarget {
  std::optional<Point> place;
  std::optional<double> rotation;
  std::optional<double> scale;
  std::optional<double> alpha;
  std::optional<Tint> tint;
  std::optional<Glow> glow;     // grows from nothing and is removed at the end
  std::optional<bool> visible;  // changes at the end
};

struct TweenTiming {
  Seconds duration{};
  Seconds delay{};
  Ease ease = Ease::GentleOut;
  bool wholePixels = false;
  std::function<void()> onComplete;
};

// Everything that takes time. A tween does not keep its clip alive: when the clip has gone, the
// tween changes nothing more, and its completion still runs on time.
class Tweens {
 public:
  // Takes the named properties over from every earlier tween of the clip, started or not. The
  // values to start from are read when the delay is over. A tween lasts at least one tick.
  void to(Clip& clip, const TweenTarget& target, TweenTiming timing);

  // Makes the clip transparent at once, then tweens it to opaque.
  void fadeIn(Clip& clip, TweenTiming timing);

  // A timer that nothing cancels.
  void after(Seconds wait, std::function<void()> action);

  // Ends the clip's tweens where they are; their completions do not run.
  void stop(const Clip& clip);

  // The stage calls this once a tick.
  void advance();

 private:
  using Property = double& (*)(Clip&);

  struct Track {
    Property property;
    double to;
    double from = 0;
  };

  struct Tween {
    ClipHandle clip;
    TweenTarget target;
    TweenTiming timing;
    std::vector<Track> tracks;
    Ticks start;
    Ticks end;
    bool over = false;
  };

  static std::vector<Track> tracksFor(const TweenTarget& target);
  void add(Tween tween);
  void takeOver(const Clip& clip, const std::vector<Track>& tracks);
  void move(Tween& tween, Clip& clip) const;

  std::list<Tween> tweens_;  // a list, because completions add tweens while we walk it
  Ticks now_{};
};

}  // namespace vesk
