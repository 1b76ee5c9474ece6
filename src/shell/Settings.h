#pragma once

#include <string>
#include <string_view>

namespace vesk {

// What assets/settings.conf says.
struct Settings {
  // Throws std::runtime_error, naming what is wrong, unless the text holds all three, and the two
  // links are absolute http or https addresses.
  static Settings parse(std::string_view text);

  std::string leaderboardid;       // empty for no leaderboard
  std::string APP_STORE_BASE_URI;  // the game's page in the store
  std::string shareEndpoint;
};

}  // namespace vesk
