#pragma once
// Contrast of text against its background, as the WCAG defines it: the ratio
// of the relative luminances (1:1 to 21:1). Normal text wants 4.5:1.

#include "engine/core/Color.h"

namespace game {

class TextContrast {
 public:
  static constexpr float kNormalText = 4.5f;

  [[nodiscard]] static float RelativeLuminance(const engine::Color& c);
  [[nodiscard]] static float Ratio(const engine::Color& a, const engine::Color& b);
  // `colour` darkened (hue kept) until it reaches `ratio` against
  // `background`; the colour itself when it already does. Alpha is kept.
  [[nodiscard]] static engine::Color Readable(const engine::Color& colour, const engine::Color& background,
                                              float ratio = kNormalText);
};

}  // namespace game
