/*
 * Measures contrast from linearised colour channels and darkens a colour step by step until the
 * contrast suffices.
 */
#include "game/grid/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Undoes the sRGB transfer curve, since luminance weights apply to linear light; channels outside
// 0..1 are clamped first.
float Linear(float channel) {
  const float c = std::clamp(channel, 0.0f, 1.0f);
  return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float TextContrast::RelativeLuminance(const engine::Color& c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float TextContrast::Ratio(const engine::Color& a, const engine::Color& b) {
  const float la = RelativeLuminance(a);
  const float lb = RelativeLuminance(b);
  // Lighter over darker makes the argument order irrelevant; white on black gives 1.05 / 0.05 =
  // 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Color TextContrast::Readable(const engine::Color& colour, const engine::Color& background,
                                     float ratio) {
  engine::Color c = colour;
  // Darkening by steps of 5 % keeps the hue and ends at black (21:1 on white).
  for (int i = 0; i < 64 && Ratio(c, background) < ratio; ++i) {
    c.r *= 0.95f;
    c.g *= 0.95f;
    c.b *= 0.95f;
  }
  // After 64 steps the channels are below 4 % of their start, so black is the last resort.
  if (Ratio(c, background) < ratio) c = {0, 0, 0, colour.a};
  c.a = colour.a;
  return c;
}

}  // namespace game
