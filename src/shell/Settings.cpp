#include "shell/Settings.h"

#include <algorithm>
#include <stdexcept>

#include "shell/KeyValueText.h"

namespace vesk {
namespace {

// An absolute web address with a host, and nothing in it that would split it or end it early. The
// system's opener of links would take anything else as a file, or as one of its options.
bool isWebAddress(std::string_view value) {
  if (std::ranges::any_of(value,
                          [](unsigned char letter) { return letter <= ' ' || letter == 0x7F; })) {
    return false;
  }
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (value.starts_with(scheme)) {
      const std::string_view rest = value.substr(scheme.size());
      return !rest.empty() && rest.find_first_of("/?#") != 0;
    }
  }
  return false;
}

}  // namespace

Settings Settings::parse(std::string_view text) {
  const KeyValueText parsed = KeyValueText::parse(text);
  if (!parsed.wellFormed) throw std::runtime_error("a line is not key=value, or repeats a key");
  const auto required = [&parsed](const std::string& key) {
    const auto found = parsed.values.find(key);
    if (found == parsed.values.end()) throw std::runtime_error("'" + key + "' is missing");
    return found->second;
  };
  const auto address = [&required](const std::string& key) {
    std::string value = required(key);
    if (!isWebAddress(value)) throw std::runtime_error("'" + key + "' is not an http(s) address");
    return value;
  };
  return {required("leaderboard_id"), address("store_page"), address("share_endpoint")};
}

}  // namespace vesk
