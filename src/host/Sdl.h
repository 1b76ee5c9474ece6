// Ownership of SDL's objects, and its failures as exceptions.
#pragma once

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace vesk {

// A failure that ends the program. Its text is the one line that the user gets to see.
class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  // With SDL's own words for the cause.
  static HostError fromSdl(const std::string& what) {
    return HostError{what + ": " + SDL_GetError()};
  }
};

template <auto release>
struct Releaser {
  template <typename T>
  void operator()(T* object) const {
    release(object);
  }
};

template <typename T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;

using SurfacePtr = Owned<SDL_Surface, SDL_FreeSurface>;
using TexturePtr = Owned<SDL_Texture, SDL_DestroyTexture>;

// Keeps a library started for as long as it lives. Being a member, it also stops the library when
// its owner's constructor throws.
class OnExit {
 public:
  explicit OnExit(void (*stop)()) : stop_(stop) {}
  OnExit(const OnExit&) = delete;
  OnExit& operator=(const OnExit&) = delete;
  ~OnExit() { stop_(); }

 private:
  void (*stop_)();
};

}  // namespace vesk
