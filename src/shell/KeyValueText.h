#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// A text of `key=value` lines, as the settings and the saved records are. Lines end in LF, CRLF or
// CR. Blank lines and lines that start with '#' are passed over, and so are blanks (NUL among them)
// around keys and values.
struct KeyValueText {
  static KeyValueText parse(std::string_view text);

  std::map<std::string, std::string, std::less<>> values;

  // False if a line had no key, or repeated one. Of repeated keys the last counts.
  bool wellFormed = true;
};

// A decimal number without its fraction, brought into the range of an int. Nothing if the text is
// anything but a number.
std::optional<int> parseWholeNumber(std::string_view text);

}  // namespace vesk
