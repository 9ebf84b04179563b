/*
 * Converts and cleans word text held as UTF-8. Lengths are counted after conversion to UTF-16, so
 * an accented letter stored in two bytes counts once, while spaces and letter case are handled
 * byte by byte.
 */
#include "game/TextUtil.h"

#include <cctype>

#include "core/Utf8.h"

namespace game {

std::u16string TextUtil::ToUtf16(std::string_view s) {
  return core::utf8::ToUtf16(s);
}

std::string TextUtil::ToUtf8(std::u16string_view s) {
  return core::utf8::FromUtf16(s);
}

std::string TextUtil::CleanLine(std::string_view line) {
  std::string s;
  s.reserve(line.size());
  for (char c : line) {
    if (c != '\r') s.push_back(c);
  }
  // The cast is needed because std::isspace is undefined for negative values, which a plain char
  // can give for bytes above 127.
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && isSpace(s[b])) ++b;
  while (e > b && isSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::string TextUtil::RemoveSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

std::size_t TextUtil::Length(std::string_view text) {
  return ToUtf16(text).size();
}

std::size_t TextUtil::LengthWithoutSpaces(std::string_view text) {
  return ToUtf16(RemoveSpaces(text)).size();
}

std::string TextUtil::ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Bytes of multi-byte letters lie outside this range and pass through.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string TextUtil::ToUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace game
