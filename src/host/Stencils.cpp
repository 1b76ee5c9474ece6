/*
 * Rasterizes icons and lines of text into white textures and keeps them from frame to frame. The
 * constructor reads and tries the icons and typefaces, so that a broken one is reported at the
 * start. A request first looks for a stencil of the same content and size, and makes one only if
 * there is none. Two maps hold the cache: one for what this frame has asked for, one for what is
 * left from the frame before, and dropUnused() must be called between frames to swap them.
 */
#include "host/Stencils.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "art/Library.h"

namespace vesk {
namespace {

// Of the typeface's size.
constexpr double kCapitalHeight = 0.7;

// At least one pixel, so that a tiny scale still asks for a size that can be drawn.
int toPixels(double length) { return std::max(1, static_cast<int>(std::lround(length))); }

SDL_RWops* reading(const std::string& bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// The surface must have four bytes to a pixel, so that its rows have no padding.
std::span<SDL_Color> pixelsOf(const SDL_Surface& surface) {
  return {static_cast<SDL_Color*>(surface.pixels), static_cast<size_t>(surface.w) * surface.h};
}

}  // namespace

// stopTtf_ is the first member, so TTF_Quit runs after the typefaces have closed their fonts, also
// when this constructor throws.
Stencils::Stencils(SDL_Renderer* renderer, const Assets& assets)
    : stopTtf_(TTF_Quit), renderer_(renderer) {
  if (TTF_Init() != 0) throw HostError::fromSdl("cannot draw text");
  loadTypeface(assets, Weight::Medium, "fonts/Quicksand-Medium.ttf");
  loadTypeface(assets, Weight::Bold, "fonts/Quicksand-Bold.ttf");

  for (const std::string_view icon : kIcons) {
    const std::string name = "icons/" + std::string(icon) + ".svg";
    svgSources_[icon] = assets.read(name);
    // The SVG reader takes almost anything, and draws nothing for what it does not understand.
    const SurfacePtr trial = rasterize(icon, 16);
    if (!trial || std::ranges::none_of(pixelsOf(*trial), &SDL_Color::a)) {
      assets.reportBroken(name, "it holds no picture");
    }
  }
}

void Stencils::loadTypeface(const Assets& assets, Weight weight, const std::string& name) {
  Typeface& typeface = typefaces_[weight];
  typeface.file = assets.read(name);
  // The font goes on reading from typeface.file, so the bytes must be in their final place first;
  // a map does not move its entries. The 1 hands the reader to the font to close, and the 16 is
  // replaced before any text is drawn.
  typeface.font.reset(TTF_OpenFontRW(reading(typeface.file), 1, 16));
  if (!typeface.font) assets.reportBroken(name, "not a typeface");
  TTF_SetFontHinting(typeface.font.get(), TTF_HINTING_LIGHT_SUBPIXEL);
}

SurfacePtr Stencils::rasterize(std::string_view icon, int size) const {
  const Owned<SDL_RWops, SDL_RWclose> source(reading(svgSources_.at(icon)));
  return SurfacePtr(source ? IMG_LoadSizedSVG_RW(source.get(), size, size) : nullptr);
}

Stencil Stencils::upload(const SurfacePtr& picture) const {
  if (!picture) return {};
  const SurfacePtr white(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!white) return {};
  // Keeps the coverage and drops the colour: a pixel with alpha 128 becomes 128 in all four
  // channels, ready to be tinted by the vertices.
  for (SDL_Color& pixel : pixelsOf(*white)) pixel = {pixel.a, pixel.a, pixel.a, pixel.a};
  return {TexturePtr(SDL_CreateTextureFromSurface(renderer_, white.get())),
          {white->w, white->h},
          {white->w / 2.0, white->h / 2.0}};
}

const Stencil* Stencils::reuse(const Key& key) {
  // Moves the entry over without copying the texture. If the key is not there, the extracted node
  // is empty and the insert does nothing.
  used_.insert(unused_.extract(key));
  const auto found = used_.find(key);
  return found == used_.end() ? nullptr : &found->second;
}

const Stencil& Stencils::of(const Icon& icon, double scale) {
  // An even size keeps icons that share a centre on the same centre.
  const int size = 2 * toPixels(icon.size * scale / 2);
  const Key key{icon.name, size, std::nullopt};
  if (const Stencil* stencil = reuse(key)) return *stencil;
  return used_[key] = upload(rasterize(icon.name, size));
}

const Stencil& Stencils::of(const Text& text, double scale) {
  const int size = toPixels(text.size * scale);
  // The weight and alignment also keep a text apart from an icon of the same name and size.
  const Key key{text.string, size, std::pair(text.weight, text.align)};
  if (const Stencil* stencil = reuse(key)) return *stencil;

  TTF_Font* font = typefaces_.at(text.weight).font.get();
  // The font is shared by all sizes of its weight, so the size is set before rendering and before
  // the ascent is read.
  TTF_SetFontSize(font, size);
  Stencil stencil =
      upload(SurfacePtr(TTF_RenderUTF8_Blended(font, text.string.c_str(), {255, 255, 255, 255})));
  if (text.align == Align::Left) stencil.anchor.x = 0;
  // The middle of the capitals goes on the origin: at size 20 with an ascent of 20, they reach 14
  // above the baseline, so the anchor is 13 pixels down.
  stencil.anchor.y = TTF_FontAscent(font) - size * kCapitalHeight / 2;
  return used_[key] = std::move(stencil);
}

// A stencil asked for in this frame waits in unused_ during the next, and is freed at the end of
// that one unless reuse() has taken it back.
void Stencils::dropUnused() { unused_ = std::exchange(used_, {}); }

}  // namespace vesk
