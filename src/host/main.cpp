#include <cstdlib>
#include <iostream>
#include <string_view>

#include "host/App.h"

namespace {

vesk::DebugLog debugLog() {
  const char* wanted = SDL_getenv("VESK_DEBUG");
  if (!wanted || std::string_view(wanted) != "1") return vesk::DebugLog();
  return vesk::DebugLog([](const std::string& line) { std::cerr << line + '\n'; });
}

}  // namespace

int main(int /*argc*/, char* /*argv*/[]) {
  int status = EXIT_SUCCESS;
  try {
    vesk::App({vesk::Assets::nearProgram(), vesk::dataFolder(), debugLog()}).run();
  } catch (const std::exception& failure) {
    std::cerr << "vesk: " << failure.what() << '\n';
    status = EXIT_FAILURE;
  }
  SDL_Quit();
  return status;
}
