#pragma once

#include "host/Files.h"
#include "host/Mesh.h"
#include "host/Stencils.h"
#include "host/Window.h"
#include "stage/DrawList.h"

namespace vesk {

// Draws the stage into a window.
class Renderer {
 public:
  // Throws HostError if the window's renderer lacks the blends, or for a missing or broken asset.
  Renderer(const Window& window, const Assets& assets);

  // Fills the back buffer; present() shows it.
  void draw(const DrawList& list);
  void present() const { SDL_RenderPresent(window_.renderer()); }

 private:
  struct Paint {
    SDL_Color colour;  // multiplied by its alpha
    SDL_BlendMode mode;
  };

  static Paint paintFor(const DrawItem& item, bool inverted);
  void drawItem(const DrawItem& item, const Transform& stageToPixels, Paint paint);
  void drawStencil(const Stencil& stencil, Point origin, Paint paint) const;
  void drawMesh(const Mesh& mesh, SDL_Texture* texture = nullptr) const;

  const Window& window_;
  Stencils stencils_;
};

}  // namespace vesk
