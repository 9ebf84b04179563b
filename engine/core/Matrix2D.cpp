/*
 * Builds, combines and inverts affine transforms, with one determinant limit of 1e-12 shared by
 * the inverse and its test.
 */
#include "engine/core/Matrix2D.h"

#include <cmath>
#include <numbers>

namespace engine {

Matrix2D Matrix2D::Rotation(float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {c, s, -s, c, 0, 0};
}

Matrix2D Matrix2D::operator*(const Matrix2D& o) const {
  Matrix2D m;
  m.a = a * o.a + c * o.b;
  m.b = b * o.a + d * o.b;
  m.c = a * o.c + c * o.d;
  m.d = b * o.c + d * o.d;
  // The translation of o goes through this matrix's linear part before tx is added.
  m.tx = a * o.tx + c * o.ty + tx;
  m.ty = b * o.tx + d * o.ty + ty;
  return m;
}

bool Matrix2D::IsInvertible() const {
  return std::fabs(a * d - b * c) > 1e-12f;
}

Matrix2D Matrix2D::Inverse() const {
  const float det = a * d - b * c;
  if (std::fabs(det) <= 1e-12f) return Identity();
  const float inv = 1.0f / det;
  Matrix2D m;
  m.a = d * inv;
  m.b = -b * inv;
  m.c = -c * inv;
  m.d = a * inv;
  // Needs the inverted a to d set above: scale 2 with tx 10 gives -(0.5 * 10) = -5.
  m.tx = -(m.a * tx + m.c * ty);
  m.ty = -(m.b * tx + m.d * ty);
  return m;
}

}  // namespace engine
