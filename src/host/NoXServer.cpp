// Built where SDL has no X11: there is no X server to settle with.
#include "host/XServer.h"

namespace vesk {

struct XServer::State {};

XServer::XServer(DebugLog /*told*/) {}
XServer::~XServer() = default;

void XServer::watch(SDL_Window* /*window*/) {}

bool XServer::stands() { return true; }

std::string XServer::firstRefusal(SDL_Window* /*window*/) { return ""; }

void XServer::show(SDL_Window* window) { SDL_ShowWindow(window); }

std::optional<std::chrono::milliseconds> XServer::remind() { return std::nullopt; }

bool XServer::viewable() { return true; }

bool XServer::gone() { return false; }

void XServer::onForcedEnd(std::function<void()> /*lastWords*/) {}

void XServer::stopWatching() {}

}  // namespace vesk
