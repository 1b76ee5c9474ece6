#pragma once

#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "host/Files.h"
#include "host/Sdl.h"
#include "stage/Graphic.h"

namespace vesk {

// An icon or a line of text as a white texture whose colour is multiplied by its alpha.
struct Stencil {
  TexturePtr texture;  // null if there is nothing to see
  SDL_Point size{};    // pixels
  Point anchor;        // the pixel that goes on the clip's origin
};

// Makes stencils at the size in which they appear on the display, so that they are always sharp.
class Stencils {
 public:
  // Throws HostError for a missing or broken icon or typeface.
  Stencils(SDL_Renderer* renderer, const Assets& assets);

  // `scale` is display pixels per unit of the clip. The result is valid until dropUnused().
  const Stencil& of(const Icon& icon, double scale);
  const Stencil& of(const Text& text, double scale);

  // Frees those that nobody has asked for since the last call.
  void dropUnused();

 private:
  struct Typeface {
    std::string file;  // the font reads from this for as long as it is open
    Owned<TTF_Font, TTF_CloseFont> font;
  };

  // The icon's name or the text, the size in pixels, and for a text its weight and alignment.
  using Key = std::tuple<std::string, int, std::optional<std::pair<Weight, Align>>>;

  void loadTypeface(const Assets& assets, Weight weight, const std::string& name);
  SurfacePtr rasterize(std::string_view icon, int size) const;
  Stencil upload(const SurfacePtr& picture) const;
  const Stencil* reuse(const Key& key);

  OnExit stopTtf_;
  SDL_Renderer* renderer_;
  std::map<std::string_view, std::string> svgSources_;
  std::map<Weight, Typeface> typefaces_;
  std::map<Key, Stencil> used_;
  std::map<Key, Stencil> unused_;
};

}  // namespace vesk
