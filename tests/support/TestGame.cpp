#include "support/TestGame.h"

#include "stage/DrawList.h"

namespace vesk {

TestDevice::TestDevice(const TestOptions& options)
    : game(stage, prepare(options),
           {"board", "https://example.org/store?id=a b", "https://example.org/share"}) {}

Platform TestDevice::prepare(const TestOptions& options) {
  using enum TestOptions::Services;
  saved() = options.saved;
  services.available = options.services != Unsupported;
  services.failing = options.services == Failing;
  if (options.keepsLog) debug = DebugLog([this](const std::string& line) { log.push_back(line); });
  GameServices& client =
      options.services == OnDevice ? static_cast<GameServices&>(deviceServices) : services;
  return {audio, store, browser, client, seededRandom(1), debug};
}

std::string TestGame::incoherence() const {
  const Scene& scene = game.scene();
  const LevelRecord* level = levelPlayedOn(frame());
  const bool onMenu = frame() == kMenuFrame;
  const bool dark = game.progress()[SavedKey::temacount] == 1;
  const bool hasHome = frame() == kPackSelectFrame || isPageFrame(frame());
  const auto seen = [](const Clip& clip) { return clip.visible && clip.alpha > 0; };

  if (!onMenu && !hasHome && !level) return "rests on a frame that should pass";
  if (scene.tema_mc.visible != (dark && !onMenu)) return "the overlay does not match the theme";
  if (flatten(scene.arkaplan).at(0).colour != (dark && onMenu ? kBlack : kWhite)) {
    return "the background does not match the theme";
  }
  if (scene.Home.visible != hasHome || seen(scene.Home) != hasHome) return "Home is out of place";
  if (shownPieces() != (level ? level->form.shown : PieceSet())) return "the wrong pieces show";
  for (const Clip* clip : {&scene.grid, &scene.refresh, &scene.backtolevelpage, &scene.stick}) {
    if (seen(*clip) != (level != nullptr)) return clip->name + " is out of place";
  }
  if (celebrating()) return "the board is still locked";
  if (scene.c1.place.x != -61 && scene.c1.place.x != 55) return "the side panels are stuck";
  if (!level) return "";

  for (const PieceKind kind : kPieces) {
    if (piece(kind).alpha != 1) return "a piece is not opaque";
    if (kColouredSquares.contains(kind) && piece(kind).index() > scene.tema_mc.index()) {
      return "a coloured square lies above the overlay";
    }
    for (const PieceKind above : kPieces) {
      if (kColouredSquares.contains(above) && !kColouredSquares.contains(kind) &&
          piece(above).index() > piece(kind).index()) {
        return "a coloured square lies above an inverting shape";
      }
    }
  }
  return "";
}

}  // namespace vesk
