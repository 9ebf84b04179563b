/*
 * Finds the first Arabic or Hebrew code point of a text and derives both the direction and the
 * script code from it, so the two answers agree. ForRightToLeftShaping uses the same test before
 * it turns ASCII words and numbers round.
 */
#include "engine/render/TextDirection.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "core/Utf8.h"

namespace engine {
namespace {

enum class Script { Other, Arabic, Hebrew };

Script ScriptOf(std::uint32_t cp) {
  if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) || (cp >= 0x08A0 && cp <= 0x08FF) ||
      (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF))
    return Script::Arabic;
  if ((cp >= 0x0590 && cp <= 0x05FF) || (cp >= 0xFB1D && cp <= 0xFB4F)) return Script::Hebrew;
  return Script::Other;
}

// The first right-to-left script in the text; malformed bytes count as
// neither script.
Script FirstRightToLeftScript(std::string_view utf8) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // The loop relies on Next to move pos forward. The first match decides, so a text with Hebrew
    // before Arabic counts as Hebrew.
    if (const Script s = ScriptOf(core::utf8::Next(utf8, pos)); s != Script::Other) return s;
  }
  return Script::Other;
}

}  // namespace

TextDirection DetectTextDirection(std::string_view utf8) {
  return FirstRightToLeftScript(utf8) == Script::Other ? TextDirection::LeftToRight
                                                       : TextDirection::RightToLeft;
}

const char* ShapingScript(std::string_view utf8) {
  switch (FirstRightToLeftScript(utf8)) {
    case Script::Arabic:
      return "Arab";
    case Script::Hebrew:
      return "Hebr";
    default:
      return "Zzzz";
  }
}

}  // namespace engine

namespace engine {

std::string ForRightToLeftShaping(std::string_view utf8) {
  std::string out(utf8);
  if (DetectTextDirection(utf8) != TextDirection::RightToLeft) return out;
  // The cast is needed because isalnum is undefined for negative char values.
  auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  auto isJoiner = [](char c) { return c == '.' || c == ',' || c == ':' || c == '/' || c == '%' || c == '-'; };
  std::size_t i = 0;
  while (i < out.size()) {
    if (!isWord(out[i])) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    // A joiner belongs to the run only with a word character on both sides: "10:30." becomes
    // "03:01.", the full stop keeps its place, and the shaper's own reversal then shows 10:30.
    while (end < out.size()) {
      if (isWord(out[end])) {
        ++end;
      } else if (isJoiner(out[end]) && end + 1 < out.size() && isWord(out[end + 1])) {
        // Takes the joiner and the word character already checked behind it.
        end += 2;
      } else {
        break;
      }
    }
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(i),
                 out.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
  }
  return out;
}

}  // namespace engine
