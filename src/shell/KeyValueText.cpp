#include "shell/KeyValueText.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace vesk {
namespace {

std::string_view trimmed(std::string_view text) {
  // NUL counts as a blank: a crash can leave a file padded with them, and the values before the
  // padding are whole.
  using namespace std::string_view_literals;
  constexpr std::string_view kBlanks = " \t\0"sv;
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

KeyValueText KeyValueText::parse(std::string_view text) {
  // Some editors put this mark at the start of a file.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  KeyValueText parsed;
  while (!text.empty()) {
    // A line ends in "\n", "\r\n" or a lone "\r", whichever the editor wrote.
    const size_t lineEnd = std::min(text.find_first_of("\r\n"), text.size());
    const std::string_view line = trimmed(text.substr(0, lineEnd));
    const size_t endLength = text.substr(lineEnd).starts_with("\r\n") ? 2 : 1;
    text.remove_prefix(std::min(lineEnd + endLength, text.size()));
    if (line.empty() || line.front() == '#') continue;

    const size_t equals = line.find('=');
    if (equals == 0 || equals == std::string_view::npos) {
      parsed.wellFormed = false;
      continue;
    }
    const std::string key(trimmed(line.substr(0, equals)));
    if (parsed.values.contains(key)) parsed.wellFormed = false;
    parsed.values[key] = trimmed(line.substr(equals + 1));
  }
  return parsed;
}

std::optional<int> parseWholeNumber(std::string_view text) {
  const char* const end = text.data() + text.size();
  int value = 0;
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  if (error == std::errc::invalid_argument) return std::nullopt;

  const auto isDigit = [](char letter) { return letter >= '0' && letter <= '9'; };
  if (rest != end && (*rest != '.' || !std::all_of(rest + 1, end, isDigit))) return std::nullopt;
  if (error != std::errc::result_out_of_range) return value;
  return text.front() == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

}  // namespace vesk
