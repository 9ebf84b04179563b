#pragma once
// Escaping of text inside a JSON string (without the quotes). Each writer
// keeps its own output rules through JsonEscapeRules; the escaping itself is
// shared so that quotes, backslashes and control characters are always safe.

#include <string>
#include <string_view>

namespace core {

struct JsonEscapeRules {
  // Write \b and \f (otherwise \u0008 and \u000c); \n \r \t are always short.
  bool shortBackspaceAndFormFeed = true;
  // Read the text as UTF-8 and write everything outside printable ASCII as
  // \uXXXX (surrogate pairs above U+FFFF, U+FFFD for malformed bytes).
  // Otherwise bytes from 0x7F up are copied as they are.
  bool asciiOnly = false;
};

void AppendJsonEscaped(std::string& out, std::string_view text, const JsonEscapeRules& rules = {});
[[nodiscard]] std::string JsonEscaped(std::string_view text, const JsonEscapeRules& rules = {});

}  // namespace core
