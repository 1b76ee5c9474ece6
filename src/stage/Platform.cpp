/*
 * Builds request addresses, random numbers and debug lines without help from the host.
 */
#include "stage/Platform.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <random>

namespace vesk {

std::string percentEncoded(std::string_view text) {
  constexpr std::string_view kPlain =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
  constexpr std::string_view kHexDigits = "0123456789ABCDEF";
  std::string encoded;
  for (const char letter : text) {
    // A plain char may be negative and would give a wrong digit index. A blank is 32, so its
    // digits are 2 and 0: %20.
    const auto byte = static_cast<unsigned char>(letter);
    if (kPlain.find(letter) != std::string_view::npos) {
      encoded += letter;
    } else {
      encoded += {'%', kHexDigits[byte / 16], kHexDigits[byte % 16]};
    }
  }
  return encoded;
}

std::string UrlRequest::url() const {
  // Variables belong before the fragment: a?b=1#c with x=2 becomes a?b=1&x=2#c. Without a '#', the
  // fragment is empty.
  const size_t fragment = std::min(address.find('#'), address.size());
  std::string result = address.substr(0, fragment);
  for (const auto& [name, value] : variables) {
    result += result.find('?') == std::string::npos ? '?' : '&';
    result += percentEncoded(name) + '=' + percentEncoded(value);
  }
  return result + address.substr(fragment);
}

Random seededRandom(unsigned seed) {
  // Always below 1, which uniform_real_distribution does not quite promise.
  return [engine = std::make_shared<std::mt19937>(seed)] {
    // The divisor is 2^32, one more than the largest draw, and a double holds both exactly.
    return static_cast<double>((*engine)()) / (static_cast<double>(std::mt19937::max()) + 1);
  };
}

void DebugLog::line(const std::string& text) const {
  if (!sink_) return;
  // Not recursive: a sink must not write to this log or its copies.
  const std::scoped_lock hold(*turn_);
  sink_(text);
}

void DebugLog::line(std::string_view label, double value) const {
  if (!sink_) return;
  // The shortest form of a double takes at most 24 characters.
  std::array<char, 32> digits{};
  char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  line(std::string(label) + ' ' + std::string(digits.data(), end));
}

}  // namespace vesk
