#pragma once

#include "host/Sdl.h"
#include "stage/Platform.h"

namespace vesk {

// SDL hands the link to the system as one argument, never through a shell. The system gives every
// link a new window or tab, which is what the window name "_blank" asks for.
class SystemBrowser : public Browser {
 public:
  explicit SystemBrowser(const DebugLog& debug) : debug_(debug) {}

  void open(const UrlRequest& request) override {
    if (SDL_OpenURL(request.url().c_str()) != 0) {
      debug_.line(std::string("could not open a link: ") + SDL_GetError());
    }
  }

 private:
  const DebugLog& debug_;
};

}  // namespace vesk
