#pragma once

#include "host/Sdl.h"
#include "stage/Platform.h"

namespace vesk {

// Hands a link to the system, as one argument and never through a shell. The system gives every
// link a new window or tab, which is what the window name "_blank" asks for.
class SystemBrowser : public Browser {
 public:
  explicit SystemBrowser(const DebugLog& debug) : debug_(debug) {}

  // Writes a debug line if the link cannot be handed over.
  void open(const UrlRequest& request) override;

 private:
  const DebugLog& debug_;
};

}  // namespace vesk
