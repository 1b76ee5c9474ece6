/*
 * Creates the clips that stay for the whole run and gives buttons their common press response.
 * Members are initialised in the order the class declares them, so `root` has to come before the
 * clips added to it, and their order sets the first stacking. Apart from the two backdrops, all of
 * them start hidden or transparent, and other code reveals them.
 */
#include "art/Scene.h"

#include "art/Kit.h"
#include "art/Library.h"
#include "art/PlayArt.h"

namespace vesk {

using namespace art;

Scene::Scene(Stage& onStage, Audio& output, const DebugLog& log)
    : stage(onStage),
      tweens(onStage.tweens()),
      audio(output),
      debug(log),
      root(std::make_shared<FramedClip>("Main")),
      arkaplan(root->addChild(at({240, 480}, backdrop("arkaplan", kBlack)))),
      stick(root->addChild(at({433, 152}, faded(0, iconButton("stick", "Stick", 46))))),
      c1(root->addChild(faded(0, mixingPanel()))),
      c2(root->addChild(faded(0, invertingPanel()))),
      basari(root->addChild(at({240, 400}, hidden(group("basari", {group("bir")}))))),
      nextlevelbutton(root->addChild(at({237, 325}, hidden(group("nextlevelbutton"))))),
      grid(root->addChild(hidden(art::grid()))),
      refresh(root->addChild(at({433, 105}, hidden(iconButton("refresh", "Refresh", 46))))),
      backtolevelpage(root->addChild(
          at({44, 105}, hidden(iconButton("backtolevelpage", "Backtolevelpage", 56))))),
      Home(root->addChild(at({74.65, 95}, hidden(iconButton("Home", "home", 56))))),
      tema_mc(root->addChild(at({240, 480}, inked(backdrop("tema_mc", kWhite))))) {
  // A touch that meets nothing else goes to the root, so that a tap anywhere reaches it.
  root->area = Shape::rectangle({0, 0, Stage::kWidth, Stage::kHeight});
  c1.setSize(90, 85);
  c2.setSize(100, 100);
}

void Scene::replayShadow(Clip& button) {
  // The button must have a child of this name, and its shadow is left visible afterwards.
  Clip& golge = button.child("golge");
  golge.visible = true;
  golge.timeline.play();
}

void Scene::pressFeedback(Clip& button, std::function<void()> action) const {
  replayShadow(button);
  audio.play(sounds::move);
  tweens.after(400ms, std::move(action));
}

void Scene::onPress(Clip& button, std::string_view handlerName,
                    std::function<void()> action) const {
  // The action is copied for each press, so the handler can run again. The scene and the button
  // are held by reference and must outlive the handler.
  button.onTouchBegin.add(handlerName, [this, &button, action = std::move(action)](const Touch&) {
    pressFeedback(button, action);
  });
}

void Scene::makeStickTransparent() const {
  // A level that is left early still has the stick's fade-in ahead of it.
  tweens.stop(stick);
  // Set after the stop, as a fade still running would raise it again.
  stick.alpha = 0;
}

}  // namespace vesk
