#pragma once
// Small text helpers for word-list entries and board letters. Word lists are
// UTF-8 text; a board cell holds one 16-bit character code.

#include <string>
#include <string_view>

namespace game {

class TextUtil {
 public:
  [[nodiscard]] static std::u16string ToUtf16(std::string_view utf8);
  [[nodiscard]] static std::string ToUtf8(std::u16string_view utf16);
  [[nodiscard]] static std::string ToUtf8(char16_t c) { return ToUtf8(std::u16string_view(&c, 1)); }

  // Carriage returns removed, then leading and trailing white space trimmed.
  [[nodiscard]] static std::string CleanLine(std::string_view line);
  // The word's key: the entry with every space removed.
  [[nodiscard]] static std::string RemoveSpaces(std::string_view text);
  // Length in 16-bit character units, with and without spaces.
  [[nodiscard]] static std::size_t Length(std::string_view text);
  [[nodiscard]] static std::size_t LengthWithoutSpaces(std::string_view text);
  // ASCII letters only; other characters are kept as they are.
  [[nodiscard]] static std::string ToLower(std::string_view text);
  [[nodiscard]] static std::string ToUpper(std::string_view text);
};

}  // namespace game
