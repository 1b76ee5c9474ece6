/*
 * Paints a draw list from back to front into the window's back buffer, with colours already
 * multiplied by their alpha. The constructor tries the blends, so that a renderer without them
 * fails at the start and not in mid-game. For a frame, draw() clears to the last solid background,
 * then gives each later item a colour and a blend, as a negative where an odd number of inverting
 * overlays is still to come. Fills and halos become meshes directly; icons and texts come as
 * textures from the stencil cache, which is trimmed when the frame is done.
 */
#include "host/Renderer.h"

#include <algorithm>
#include <cmath>

#include "stage/Stage.h"

namespace vesk {
namespace {

// The window's own alpha is never changed.
SDL_BlendMode blendMode(SDL_BlendFactor source, SDL_BlendFactor background,
                        SDL_BlendOperation operation = SDL_BLENDOPERATION_ADD) {
  // Zero times the source and one times the background leaves the alpha as it was, also when the
  // operation subtracts.
  return SDL_ComposeCustomBlendMode(source, background, operation, SDL_BLENDFACTOR_ZERO,
                                    SDL_BLENDFACTOR_ONE, operation);
}

// With `inverted`, the blend that does the same to the negative of the picture.
SDL_BlendMode modeFor(Blend blend, bool inverted) {
  switch (blend) {
    case Blend::Normal:
      break;
    case Blend::Multiply:
      // An opaque 0.25 on a background of 0.8 gives 0.2. In the negative the background is 0.2 and
      // paintFor() turns the colour into 0.75, so 0.75 * (1 - 0.2) + 0.2 gives 0.8, the negative
      // of 0.2.
      return inverted ? blendMode(SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ONE)
                      : blendMode(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    case Blend::Subtract:
      // Taking light from a picture adds it to the negative, so the colour itself needs no change.
      return blendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE,
                       inverted ? SDL_BLENDOPERATION_ADD : SDL_BLENDOPERATION_REV_SUBTRACT);
    case Blend::Invert:
    case Blend::Difference:
      // Source s on background d gives s + d - 2sd, and the same formula on 1 - d gives the
      // negative of that, so `inverted` makes no difference.
      return blendMode(SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR);
  }
  return blendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
}

bool isSolidBackdrop(const DrawItem& item, Blend blend) {
  return std::holds_alternative<Backdrop>(item.graphic) && item.alpha == 255 && item.blend == blend;
}

SDL_Rect stageArea(const Transform& stageToPixels) {
  const auto whole = [](double pixels) { return static_cast<int>(std::lround(pixels)); };
  return {whole(stageToPixels.tx), whole(stageToPixels.ty), whole(Stage::kWidth * stageToPixels.a),
          whole(Stage::kHeight * stageToPixels.d)};
}

}  // namespace

Renderer::Renderer(const Window& window, const Assets& assets)
    : window_(window), stencils_(window.renderer(), assets) {
  // Difference uses the same blend as Invert, so it needs no trial of its own.
  for (const Blend blend : {Blend::Normal, Blend::Multiply, Blend::Subtract, Blend::Invert}) {
    if (SDL_SetRenderDrawBlendMode(window_.renderer(), modeFor(blend, false)) == 0) continue;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window_.renderer(), &info);
    throw HostError(std::string("the '") + info.name +
                    "' renderer cannot blend as the game needs; use opengl or opengles2");
  }
}

Renderer::Paint Renderer::paintFor(const DrawItem& item, bool inverted) {
  // The negative is taken before the alpha is multiplied in: 0x336699 becomes 0xCC9966. Subtract,
  // Invert and Difference keep their colour, since their blends already account for the negative.
  Rgb rgb = item.blend == Blend::Invert ? kWhite : item.colour;
  if (inverted && (item.blend == Blend::Normal || item.blend == Blend::Multiply))
    rgb = kWhite - rgb;
  const SDL_Color opaque{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                         static_cast<Uint8>(rgb), 255};
  return {dimmed(opaque, item.alpha / 255.0), modeFor(item.blend, inverted)};
}

// Filling the whole window is by far the dearest thing in a frame, and the dark theme asks for it
// twice. So a solid background is a mere clear, and an inverting overlay is not drawn at all:
// what lies below it is drawn as a negative in the first place.
void Renderer::draw(const DrawList& list) {
  SDL_Renderer* renderer = window_.renderer();
  const Transform stageToPixels = window_.stageToPixels();
  const SDL_Rect stage = stageArea(stageToPixels);

  const DrawItem blank{.graphic = Backdrop{}};
  const DrawItem* background = &blank;
  auto first = list.begin();
  for (auto item = list.begin(); item != list.end(); ++item) {
    if (!isSolidBackdrop(*item, Blend::Normal)) continue;
    background = &*item;
    // A solid background hides what lies below it, so drawing starts after the last one, and
    // overlays below it do not count.
    first = item + 1;
  }
  const auto isOverlay = [](const DrawItem& item) { return isSolidBackdrop(item, Blend::Invert); };
  // Two overlays cancel out. With background, A, overlay, B the count is 1: the background and A
  // are painted as negatives, then the overlay flips the flag and B is painted as it is.
  bool inverted = std::count_if(first, list.end(), isOverlay) % 2 == 1;

  const SDL_Color clear = paintFor(*background, inverted).colour;
  SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer);
  for (auto item = first; item != list.end(); ++item) {
    if (isOverlay(*item)) {
      inverted = !inverted;
      continue;
    }
    const bool coversMargins = std::holds_alternative<Backdrop>(item->graphic);
    // Everything but a backdrop is cut off at the stage's edge, so that nothing spills into the
    // margins.
    SDL_RenderSetClipRect(renderer, coversMargins ? nullptr : &stage);
    drawItem(*item, stageToPixels, paintFor(*item, inverted));
  }
  stencils_.dropUnused();
}

void Renderer::drawItem(const DrawItem& item, const Transform& stageToPixels, Paint paint) {
  const Transform toPixels = stageToPixels * item.transform;
  SDL_SetRenderDrawBlendMode(window_.renderer(), paint.mode);
  if (const auto* fill = std::get_if<Fill>(&item.graphic)) {
    drawMesh(Mesh::filling(*fill->shape, toPixels, paint.colour));
  } else if (const auto* halo = std::get_if<Halo>(&item.graphic)) {
    drawMesh(Mesh::halo(*halo, toPixels, paint.colour));
  } else if (const auto* icon = std::get_if<Icon>(&item.graphic)) {
    drawStencil(stencils_.of(*icon, toPixels.magnification()), toPixels.apply({}), paint);
  } else if (const auto* text = std::get_if<Text>(&item.graphic)) {
    drawStencil(stencils_.of(*text, toPixels.magnification()), toPixels.apply({}), paint);
  } else {
    const auto [width, height] = window_.pixelSize();
    drawMesh(Mesh::quad({0, 0, width, height}, paint.colour));
  }
}

void Renderer::drawStencil(const Stencil& stencil, Point origin, Paint paint) const {
  if (!stencil.texture) return;
  // On whole pixels, or it would blur.
  const double left = std::round(origin.x - stencil.anchor.x);
  const double top = std::round(origin.y - stencil.anchor.y);
  // With a texture, SDL takes the blend mode from the texture and not from the renderer.
  SDL_SetTextureBlendMode(stencil.texture.get(), paint.mode);
  drawMesh(Mesh::quad({left, top, left + stencil.size.x, top + stencil.size.y}, paint.colour),
           stencil.texture.get());
}

void Renderer::drawMesh(const Mesh& mesh, SDL_Texture* texture) const {
  SDL_RenderGeometry(window_.renderer(), texture, mesh.vertices.data(),
                     static_cast<int>(mesh.vertices.size()), mesh.indices.data(),
                     static_cast<int>(mesh.indices.size()));
}

}  // namespace vesk
