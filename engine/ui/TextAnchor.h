#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// Where content sits inside a rectangle (text alignment, layout child alignment).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Horizontal (0 left, 0.5 centre, 1 right) and vertical (0 top, 0.5 middle,
// 1 bottom) fractions of an anchor.
[[nodiscard]] inline Vector2 AnchorFractions(TextAnchor a) {
  const int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

}  // namespace engine
