#pragma once

#include <optional>
#include <string>
#include <vector>

#include "levels/LevelRow.h"
#include "navigation/LevelPage.h"
#include "shell/LevelPack.h"

namespace vesk {

// What a level's set-up writes. Where it holds nothing, the piece keeps what it has.
struct StartLayout {
  PerPiece<std::optional<Point>> places;
  PerPiece<std::optional<double>> rotations;
};

// A level's row, with all that follows from it and from its place on the map of frames.
struct LevelRecord : LevelRow {
  LevelRecord(const LevelPack& inPack, LevelRow row);

  ScreenFrame transitionFrame() const { return page.transitionFrame(number); }
  ScreenFrame playFrame() const { return page.playFrame(number); }
  ScreenFrame nextFrame() const;
  std::string fadeClip() const { return page.transitionName(number); }
  std::string captionClip() const { return page.buttonName(number); }

  const LevelPack& pack;
  const LevelPage& page;
  StartLayout layout;
  Figure target;
  WinCondition condition;
  std::vector<int> debugList;  // numbers of distances, d1 first
};

// All 135, in the order of play. They last as long as the program.
const std::vector<LevelRecord>& allLevels();

// Null unless the frame is a level's play frame.
const LevelRecord* levelPlayedOn(ScreenFrame frame);

}  // namespace vesk
