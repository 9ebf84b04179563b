#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// A 2-D affine transform:  | a c tx |
//                          | b d ty |
struct Matrix2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  [[nodiscard]] static Matrix2D Identity() { return {}; }
  [[nodiscard]] static Matrix2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  // Rotation counter-clockwise by degrees (y axis up).
  [[nodiscard]] static Matrix2D Rotation(float degrees);
  [[nodiscard]] static Matrix2D Scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }

  // this * o: apply o first, then this.
  [[nodiscard]] Matrix2D operator*(const Matrix2D& o) const;
  [[nodiscard]] Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The inverse; identity when the transform is singular (a zero scale).
  [[nodiscard]] Matrix2D Inverse() const;
  [[nodiscard]] bool IsInvertible() const;
};

}  // namespace engine
