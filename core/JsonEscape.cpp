#include "core/JsonEscape.h"

#include "core/Utf8.h"

namespace core {
namespace {

void AppendUnit(std::string& out, unsigned unit) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kDigits[(unit >> shift) & 0xF]);
}

// Writes the escape of an ASCII character that needs one; false when the
// character is printable and stands as it is.
bool AppendAsciiEscape(std::string& out, char32_t c, const JsonEscapeRules& rules) {
  switch (c) {
    case '"':
      out += "\\\"";
      return true;
    case '\\':
      out += "\\\\";
      return true;
    case '\n':
      out += "\\n";
      return true;
    case '\r':
      out += "\\r";
      return true;
    case '\t':
      out += "\\t";
      return true;
    case '\b':
    case '\f':
      if (rules.shortBackspaceAndFormFeed) {
        out += c == '\b' ? "\\b" : "\\f";
      } else {
        AppendUnit(out, static_cast<unsigned>(c));
      }
      return true;
    default:
      if (c < 0x20) {
        AppendUnit(out, static_cast<unsigned>(c));
        return true;
      }
      return false;
  }
}

}  // namespace

void AppendJsonEscaped(std::string& out, std::string_view text, const JsonEscapeRules& rules) {
  out.reserve(out.size() + text.size());
  if (!rules.asciiOnly) {
    for (char ch : text) {
      // Bytes from 0x80 up match no escape, so multi-byte sequences pass through unchanged.
      if (!AppendAsciiEscape(out, static_cast<unsigned char>(ch), rules)) out.push_back(ch);
    }
    return;
  }
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t cp = utf8::Next(text, pos);
    if (cp < 0x7F) {
      if (!AppendAsciiEscape(out, cp, rules)) out.push_back(static_cast<char>(cp));
    } else if (cp > 0xFFFF) {
      const unsigned v = static_cast<unsigned>(cp) - 0x10000;
      AppendUnit(out, 0xD800 + (v >> 10));
      AppendUnit(out, 0xDC00 + (v & 0x3FF));
    } else {
      AppendUnit(out, static_cast<unsigned>(cp));
    }
  }
}

std::string JsonEscaped(std::string_view text, const JsonEscapeRules& rules) {
  std::string out;
  AppendJsonEscaped(out, text, rules);
  return out;
}

}  // namespace core
