#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// An axis-aligned rectangle: x, y is the minimum corner, width and height
// are never negative for rectangles the engine produces.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

  [[nodiscard]] constexpr float XMax() const { return x + width; }
  [[nodiscard]] constexpr float YMax() const { return y + height; }
  [[nodiscard]] constexpr Vector2 Min() const { return {x, y}; }
  [[nodiscard]] constexpr Vector2 Max() const { return {x + width, y + height}; }
  [[nodiscard]] constexpr Vector2 Size() const { return {width, height}; }
  [[nodiscard]] constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  [[nodiscard]] constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  [[nodiscard]] constexpr bool Overlaps(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
  // The overlap of two rectangles (zero-sized when they do not overlap).
  [[nodiscard]] Rect Intersect(const Rect& o) const;
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
