// Built where SDL has no X11: there is no X server to settle with.
#include "host/XServer.h"

namespace vesk {

struct XServer::State {};

XServer::XServer() = default;
XServer::~XServer() = default;

std::string XServer::firstRefusal(SDL_Window* /*window*/) { return ""; }

void XServer::watch(SDL_Window* /*window*/) {}

void XServer::stopWatching() {}

}  // namespace vesk
