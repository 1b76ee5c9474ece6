/*
 * Drives clip properties and timers from one count of ticks. A target becomes a set of tracks,
 * each a pointer to a property with its goal; to() takes those properties away from earlier tweens
 * before it queues the new one. advance() then moves the tweens that have started and sweeps out
 * the finished ones after the walk.
 */
#include "stage/Tweens.h"

#include <algorithm>
#include <cmath>

namespace vesk {

std::vector<Tweens::Track> Tweens::tracksFor(const TweenTarget& target) {
  std::vector<Track> tracks;
  const auto track = [&tracks](double to, Property property) { tracks.push_back({property, to}); };
  if (target.place) {
    track(target.place->x, [](Clip& clip) -> double& { return clip.place.x; });
    track(target.place->y, [](Clip& clip) -> double& { return clip.place.y; });
  }
  if (target.scale) {
    track(*target.scale, [](Clip& clip) -> double& { return clip.scaleX; });
    track(*target.scale, [](Clip& clip) -> double& { return clip.scaleY; });
  }
  if (target.tint) {
    track(target.tint->red, [](Clip& clip) -> double& { return clip.tint.red; });
    track(target.tint->green, [](Clip& clip) -> double& { return clip.tint.green; });
    track(target.tint->blue, [](Clip& clip) -> double& { return clip.tint.blue; });
    track(target.tint->amount, [](Clip& clip) -> double& { return clip.tint.amount; });
  }
  if (target.rotation) track(*target.rotation, [](Clip& clip) -> double& { return clip.rotation; });
  if (target.alpha) track(*target.alpha, [](Clip& clip) -> double& { return clip.alpha; });
  // What runs is the glow's growth towards 1; to() puts the glow itself on the clip beforehand.
  if (target.glow) track(1, [](Clip& clip) -> double& { return clip.glow.growth; });
  return tracks;
}

void Tweens::to(Clip& clip, const TweenTarget& target, TweenTiming timing) {
  std::vector<Track> tracks = tracksFor(target);
  // Comes before add(), or the new tween would lose its own tracks.
  takeOver(clip, tracks);
  if (target.glow) clip.glow = *target.glow;
  add({clip.weak_from_this(), target, std::move(timing), std::move(tracks)});
}

void Tweens::fadeIn(Clip& clip, TweenTiming timing) {
  clip.alpha = 0;
  to(clip, {.alpha = 1}, std::move(timing));
}

void Tweens::after(Seconds wait, std::function<void()> action) {
  add({.timing = {.duration = wait, .onComplete = std::move(action)}});
}

void Tweens::add(Tween tween) {
  tween.start = now_ + toTicks(tween.timing.delay);
  // At tick 10, a delay of 0.05 s and a duration of 0.1 s give start 13 and end 19, with the first
  // move on tick 14.
  tween.end = tween.start + std::max(toTicks(tween.timing.duration), Ticks{1});
  tweens_.push_back(std::move(tween));
}

void Tweens::takeOver(const Clip& clip, const std::vector<Track>& tracks) {
  // The same line of tracksFor() yields the same function pointer each time, so comparing pointers
  // compares properties.
  const auto taken = [&tracks](const Track& track) {
    return std::ranges::find(tracks, track.property, &Track::property) != tracks.end();
  };
  for (Tween& tween : tweens_) {
    if (tween.clip.lock().get() != &clip || std::erase_if(tween.tracks, taken) == 0) continue;
    // A tween without tracks stays if it still has a completion to run or a visibility to set.
    if (tween.tracks.empty() && !tween.timing.onComplete && !tween.target.visible) {
      tween.over = true;
    }
  }
}

void Tweens::stop(const Clip& clip) {
  for (Tween& tween : tweens_) {
    if (tween.clip.lock().get() == &clip) tween.over = true;
  }
}

void Tweens::advance() {
  ++now_;
  for (Tween& tween : tweens_) {
    // The walk also reaches tweens that a completion has just added; without a delay they start at
    // now_ and so wait for the next tick.
    if (tween.over || now_ <= tween.start) continue;
    if (const ClipPtr clip = tween.clip.lock()) move(tween, *clip);
    if (now_ < tween.end) continue;
    tween.over = true;
    if (tween.timing.onComplete) tween.timing.onComplete();
  }
  tweens_.remove_if([](const Tween& tween) { return tween.over; });
}

void Tweens::move(Tween& tween, Clip& clip) const {
  const bool first = now_ == tween.start + Ticks{1};
  const bool last = now_ == tween.end;
  const double elapsed = Seconds(now_ - tween.start) / Seconds(tween.end - tween.start);
  const double progress = eased(tween.timing.ease, elapsed);
  for (Track& track : tween.tracks) {
    double& value = track.property(clip);
    if (first) track.from = value;
    // The last tick writes the goal itself, free of rounding errors from the interpolation.
    value = last ? track.to : std::lerp(track.from, track.to, progress);
  }
  // Rounds the clip and not track.from, so the rounding does not add up over the ticks.
  if (tween.timing.wholePixels) clip.place = {std::round(clip.place.x), std::round(clip.place.y)};
  if (last && tween.target.glow) clip.glow = {};
  if (last && tween.target.visible) clip.visible = *tween.target.visible;
}

}  // namespace vesk
