/*
 * A float colour that can be built and blended in constant expressions; the arithmetic works per
 * channel and clamps nothing, so results may leave the usual range.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// An RGBA colour, each channel 0..1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  constexpr bool operator==(const Color&) const = default;
  // Tints one colour by another: white leaves it unchanged, and the two alphas multiply as well.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

  [[nodiscard]] static constexpr Color White() { return {1, 1, 1, 1}; }
  [[nodiscard]] static constexpr Color Black() { return {0, 0, 0, 1}; }
  [[nodiscard]] static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // t is not limited to 0..1; 1.5 goes past b. Alpha is blended like the colour channels, without
  // premultiplying.
  [[nodiscard]] static constexpr Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  // 0xRRGGBBAA.
  [[nodiscard]] static constexpr Color FromRgba32(std::uint32_t rgba) {
    // Dividing by 255 makes 0xFF exactly 1.0 and 0x80 about 0.502.
    return {((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f, ((rgba >> 8) & 0xFF) / 255.0f,
            (rgba & 0xFF) / 255.0f};
  }
  // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nothing on malformed text.
  [[nodiscard]] static std::optional<Color> FromHex(std::string_view text);
};

}  // namespace engine
