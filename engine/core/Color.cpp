/*
 * Parses hex colour text by packing its digits into one 32-bit number, which FromRgba32 then
 * splits into channels.
 */
#include "engine/core/Color.h"

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    value = (value << 4) | static_cast<std::uint32_t>(d);
  }
  // Six digits carry no alpha, so an opaque byte is appended: "FF8000" becomes 0xFF8000FF.
  if (text.size() == 6) value = (value << 8) | 0xFF;
  return FromRgba32(value);
}

}  // namespace engine
