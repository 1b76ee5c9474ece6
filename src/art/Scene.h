#pragma once

#include <functional>
#include <memory>

#include "stage/FramedClip.h"
#include "stage/Platform.h"
#include "stage/Stage.h"

namespace vesk {

// The clips that stay for the whole run, and the services that animate them. Each part of the game
// is handed this; the clips of the current frame are found by name in `root`.
class Scene {
 public:
  Scene(Stage& onStage, Audio& output, const DebugLog& log);

  // Replays the button's shadow, clicks, and runs the action 0.4 s later, whatever screen is
  // shown by then. Each press runs its own action.
  void pressFeedback(Clip& button, std::function<void()> action) const;
  static void replayShadow(Clip& button);

  // Arms a button whose press does nothing but pressFeedback() with a fixed action.
  void onPress(Clip& button, std::string_view handlerName, std::function<void()> action) const;

  // The stick is only ever transparent, never hidden, and goes on taking touches.
  void makeStickTransparent() const;

  Stage& stage;
  Tweens& tweens;
  Audio& audio;
  const DebugLog& debug;

  const std::shared_ptr<FramedClip> root;

  // In their first stacking order, from the bottom up.
  Clip& arkaplan;         // background
  Clip& stick;            // opens and closes the side panels
  Clip& c1;               // left side panel
  Clip& c2;               // right side panel
  Clip& basari;           // success; never shown, its child `bir` carries the wait after a solve
  Clip& nextlevelbutton;  // never shown
  Clip& grid;
  Clip& refresh;  // resets the board
  Clip& backtolevelpage;
  Clip& Home;
  Clip& tema_mc;  // the dark theme: inverts all that lies below it
};

}  // namespace vesk
