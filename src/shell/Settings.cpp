#include "shell/Settings.h"

#include <stdexcept>

#include "shell/KeyValueText.h"

namespace vesk {

Settings Settings::parse(std::string_view text) {
  const KeyValueText parsed = KeyValueText::parse(text);
  if (!parsed.wellFormed) throw std::runtime_error("a line is not key=value, or repeats a key");
  const auto required = [&parsed](const std::string& key) {
    const auto found = parsed.values.find(key);
    if (found == parsed.values.end()) throw std::runtime_error("'" + key + "' is missing");
    return found->second;
  };
  return {required("leaderboard_id"), required("store_page"), required("share_endpoint")};
}

}  // namespace vesk
