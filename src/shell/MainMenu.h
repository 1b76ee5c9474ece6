#pragma once

#include "art/Scene.h"
#include "shell/Leaderboard.h"
#include "shell/Settings.h"
#include "shell/SoundSetting.h"
#include "shell/Theme.h"

namespace vesk {

// Frame 2: the intro and the seven controls.
class MainMenu {
 public:
  MainMenu(Scene& scene, SoundSetting& sound, Theme& theme, const Leaderboard& leaderboard,
           Browser& browser, Settings settings)
      : scene_(scene),
        sound_(sound),
        theme_(theme),
        leaderboard_(leaderboard),
        browser_(browser),
        settings_(std::move(settings)) {}

  void enter();

 private:
  void playIntro() const;
  void infoButtonCliked(Clip& infoButton) const;

  // What the buttons do once their press has been shown.
  void girr() const;  // enter
  void gamecenter_click() const { leaderboard_.signInAndShow(); }
  void shareClickHandler() const;
  void openRatePage() const;

  Scene& scene_;
  SoundSetting& sound_;
  Theme& theme_;
  const Leaderboard& leaderboard_;
  Browser& browser_;
  Settings settings_;
};

}  // namespace vesk
