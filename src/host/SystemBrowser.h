#pragma once

#include <memory>

#include "host/Sdl.h"
#include "stage/Platform.h"

namespace vesk {

// Hands a link to the system, as one argument and never through a shell. The system gives every
// link a new window or tab, which is what the window name "_blank" asks for.
class SystemBrowser : public Browser {
 public:
  explicit SystemBrowser(const DebugLog& debug);
  SystemBrowser(const SystemBrowser&) = delete;
  SystemBrowser& operator=(const SystemBrowser&) = delete;
  ~SystemBrowser() override;

  // Writes a debug line if the link cannot be handed over, and another, from a thread of its own,
  // if the program that takes it fails.
  void open(const UrlRequest& request) override;

 private:
  // The log, for the threads that wait for the openers; they can outlive the browser.
  struct Log;

  std::shared_ptr<Log> log_;
};

}  // namespace vesk
