#pragma once
// UTF-8 helpers of the envelope: reading code points and lossy decoding.

#include <cstdint>
#include <string>
#include <string_view>

namespace wsnet::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Reads one code point at text[pos] and advances pos. A malformed or
// truncated sequence, an overlong form or a surrogate yields kReplacement
// and advances by one byte.
[[nodiscard]] char32_t Next(std::string_view text, std::size_t& pos);

// The text with every malformed sequence replaced by U+FFFD.
[[nodiscard]] std::string Sanitize(std::string_view text);

void Append(std::string& out, char32_t codePoint);

}  // namespace wsnet::utf8
