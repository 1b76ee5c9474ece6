/*
 * Copies what a window's renderer has drawn out of OpenGL into a surface, and reads colours from
 * such surfaces. Pending renderer commands are flushed first; the frame is then blitted into a
 * temporary framebuffer, read back and turned the right way up. The pixel readers rely on the
 * resulting layout: four bytes to a pixel, red first, with no padding between rows.
 */
#include "screenshot/Screenshot.h"

#define GL_GLEXT_PROTOTYPES
#include <SDL_opengl.h>

#include <algorithm>

namespace vesk {
namespace {

template <typename Function>
Function lookUp(const char* name) {
  const auto function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
  if (!function) throw HostError::fromSdl(name);
  return function;
}

// Calls a function of whichever OpenGL the renderer has loaded.
#define GL(name) lookUp<decltype(&(name))>(#name)

// Reading a multisampled window directly, as SDL does, gives just one sample of each pixel with
// some drivers, and would miss most seams. A blit averages the samples, as presenting does.
void readResolved(SDL_Surface& picture) {
  GLuint framebuffer = 0;
  GLuint storage = 0;
  GL(glGenFramebuffers)(1, &framebuffer);
  GL(glGenRenderbuffers)(1, &storage);
  GL(glBindRenderbuffer)(GL_RENDERBUFFER, storage);
  GL(glRenderbufferStorage)(GL_RENDERBUFFER, GL_RGB8, picture.w, picture.h);
  GL(glBindFramebuffer)(GL_DRAW_FRAMEBUFFER, framebuffer);
  GL(glFramebufferRenderbuffer)
  (GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, storage);

  // The scissor test clips blits too, so a clip rectangle left on by the renderer would cut the
  // picture. It is put back because the renderer goes on using this context.
  const bool clipping = GL(glIsEnabled)(GL_SCISSOR_TEST);
  GL(glDisable)(GL_SCISSOR_TEST);
  GL(glBlitFramebuffer)
  (0, 0, picture.w, picture.h, 0, 0, picture.w, picture.h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  if (clipping) GL(glEnable)(GL_SCISSOR_TEST);

  // Until here only the draw side was rebound, so the blit still read from the renderer's
  // framebuffer. Now the resolved copy becomes the source.
  GL(glBindFramebuffer)(GL_READ_FRAMEBUFFER, framebuffer);
  GL(glReadPixels)(0, 0, picture.w, picture.h, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels);
  GL(glBindFramebuffer)(GL_FRAMEBUFFER, 0);
  GL(glDeleteRenderbuffers)(1, &storage);
  GL(glDeleteFramebuffers)(1, &framebuffer);
  // OpenGL holds an error until asked, so one check covers all the calls above.
  if (GL(glGetError)() != GL_NO_ERROR) throw HostError("cannot read the window's pixels");
}

}  // namespace

SurfacePtr screenshot(const Window& window) {
  const int width = static_cast<int>(window.pixelSize().x);
  const int height = static_cast<int>(window.pixelSize().y);
  SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!picture) throw HostError::fromSdl("cannot take a screenshot");
  SDL_RenderFlush(window.renderer());
  readResolved(*picture);

  // OpenGL's rows run upwards.
  const auto row = [&](std::ptrdiff_t y) {
    return static_cast<SDL_Color*>(picture->pixels) + y * width;
  };
  // With 5 rows, 0 and 4 change places, then 1 and 3; row 2 stays.
  for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height - 1 - y));
  return picture;
}

Rgb pixelAt(const SDL_Surface& picture, Point place) {
  // Fractions are cut off: in a picture 10 wide, (3.7, 2.2) gives 2 * 10 + 3 = 23. The place must
  // lie inside the picture.
  const int index = static_cast<int>(place.y) * picture.w + static_cast<int>(place.x);
  const SDL_Color pixel = static_cast<const SDL_Color*>(picture.pixels)[index];
  // Alpha is dropped: red 255, green 128, blue 0 gives 0xFF8000.
  return pixel.r << 16 | pixel.g << 8 | pixel.b;
}

std::set<Rgb> coloursIn(const SDL_Surface& picture) {
  std::set<Rgb> colours;
  for (int y = 0; y < picture.h; ++y) {
    for (int x = 0; x < picture.w; ++x) colours.insert(pixelAt(picture, {1.0 * x, 1.0 * y}));
  }
  return colours;
}

}  // namespace vesk
