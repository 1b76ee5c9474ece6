/*
 * Keeps the background tint and the dark overlays in step with the saved theme. The enter methods
 * set up a screen once. The tick checks then run on the stage's root, whatever frame is shown, so
 * they look at the current frame before they touch anything.
 */
#include "shell/Theme.h"

#include "art/Library.h"
#include "shell/ScreenFrame.h"

namespace vesk {

void Theme::enterSplash() const {
  scene_.arkaplan.tint = Tint::full(background());
  scene_.tema_mc.visible = false;
  scene_.stage.root().onTick.add("tema_check_flat", [this] { tema_check_flat(); });
}

void Theme::enterMenu() {
  scene_.tema_mc.visible = false;
  Clip& tema = scene_.root->child("tema");
  tema.onTap.add("tema_kontrol", [this, &tema](const Touch&) { tema_kontrol(tema); });
  coverIfDark(200ms);
  // A second entry of the menu adds no second check, since a name is registered only once.
  scene_.stage.root().onTick.add("tema_check", [this] { tema_check(); });
}

void Theme::enterPackSelect() const {
  scene_.tema_mc.visible = isDark();
  if (isDark()) scene_.tema_mc.raiseToTop();
  coverIfDark(100ms);
  tintBackground(kWhite, 100ms);
}

void Theme::enterLaterScreen() const {
  scene_.tema_mc.visible = isDark();
  // A tint tween that is still running would overwrite the white set next.
  scene_.tweens.stop(scene_.arkaplan);
  scene_.arkaplan.tint = Tint::full(kWhite);
}

void Theme::tintBackground(Rgb colour, Seconds duration) const {
  scene_.tweens.to(scene_.arkaplan, {.tint = Tint::full(colour)}, {.duration = duration});
}

void Theme::coverIfDark(Seconds delay) const {
  Clip& f3 = scene_.root->child("f3");
  f3.visible = isDark();
  if (!isDark()) return;
  f3.raiseToTop();
  scene_.tweens.to(f3, {.visible = false}, {.duration = 200ms, .delay = delay});
}

void Theme::tema_check_flat() const {
  if (scene_.root->currentFrame() == kSplashFrame) tintBackground(background(), 1s);
}

void Theme::tema_check() const {
  const FramedClip& root = *scene_.root;
  if (root.currentFrame() != kMenuFrame) return;
  if (!isDark()) root.child("f3").visible = false;
  tintBackground(background(), 200ms);
  const Clip& logo = root.child("logo");
  logo.child("shadow_black").visible = isDark();
  logo.child("shadow_white").visible = !isDark();
  root.child("gameButton").blend = isDark() ? Blend::Normal : Blend::Multiply;
}

void Theme::tema_kontrol(Clip& tema) {
  Scene::replayShadow(tema);
  // Away from the menu a tap still replays the shadow but leaves the setting alone.
  if (scene_.root->currentFrame() != kMenuFrame) return;
  // Saved before the tint, because background() reads the saved value: dark is 1, becomes 0, and
  // the tint then goes to white.
  progress_.save(SavedKey::temacount, isDark() ? 0 : 1);
  progress_.logChange(SavedKey::temacount);
  tintBackground(background(), 1s);
  scene_.audio.play(sounds::move);
}

}  // namespace vesk
