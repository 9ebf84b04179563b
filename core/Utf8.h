#pragma once
// UTF-8 helpers shared by the game, the engine's text code and the envelope:
// reading code points strictly, lossy repair, and UTF-16 conversion.

#include <cstdint>
#include <string>
#include <string_view>

namespace core::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Reads one code point at text[pos] and advances pos. A malformed or
// truncated sequence, an overlong form or a surrogate yields kReplacement
// and advances by one byte.
[[nodiscard]] char32_t Next(std::string_view text, std::size_t& pos);

// The text with every malformed sequence replaced by U+FFFD.
[[nodiscard]] std::string Sanitize(std::string_view text);

// Appends the UTF-8 form of a code point (U+FFFD for one out of range).
void Append(std::string& out, char32_t codePoint);

// Lossy conversions: malformed UTF-8 bytes and lone surrogates become U+FFFD.
[[nodiscard]] std::u16string ToUtf16(std::string_view utf8);
[[nodiscard]] std::string FromUtf16(std::u16string_view utf16);

}  // namespace core::utf8
