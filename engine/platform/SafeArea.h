#pragma once
// The parts of the screen that the device covers or reserves (a notch, a
// camera hole, rounded corners, the home indicator), in logical pixels from
// each edge. Backgrounds fill the whole screen; bars and buttons stay inside.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Vector2.h"

namespace engine {

struct SafeArea {
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float left = 0.0f;

  [[nodiscard]] bool Empty() const { return top <= 0 && right <= 0 && bottom <= 0 && left <= 0; }
  bool operator==(const SafeArea&) const = default;
  // Never negative, and at least half of each side of the screen left.
  [[nodiscard]] SafeArea FittedTo(Vector2 screen) const;
  // "top,right,bottom,left" (logical pixels, whole or decimal, 0..1000);
  // nothing, with the reason in error, otherwise.
  [[nodiscard]] static std::optional<SafeArea> Parse(std::string_view text, std::string& error);
};

}  // namespace engine
