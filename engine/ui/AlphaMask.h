#pragma once
// A per-pixel cover that a brush wipes away: one alpha byte per pixel
// (255 = covered, 0 = clear), changed in place. A stroke clears a capsule
// (every pixel within the brush radius of the segment), so a fast drag
// leaves no gaps however far the pointer jumped between two events. The
// share of pixels rubbed clear is counted as they change, never by a scan,
// and the rectangle changed since the last upload is kept for the texture.

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class AlphaMask {
 public:
  struct Dirty {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open pixel rectangle; empty when x0 >= x1
    [[nodiscard]] bool Empty() const { return x0 >= x1 || y0 >= y1; }
  };

  AlphaMask() = default;
  AlphaMask(int width, int height) { Reset(width, height); }

  // Covers every pixel again.
  void Reset(int width, int height);
  // Clears the capsule of radius around the segment from a to b (mask pixels,
  // y down). The edge is softened over one pixel; alpha only ever goes down.
  void Stroke(Vector2 a, Vector2 b, float radius);
  void Dot(Vector2 p, float radius) { Stroke(p, p, radius); }

  [[nodiscard]] int Width() const { return m_width; }
  [[nodiscard]] int Height() const { return m_height; }
  [[nodiscard]] std::uint8_t At(int x, int y) const { return m_alpha[static_cast<std::size_t>(y) * m_width + x]; }
  [[nodiscard]] const std::uint8_t* Row(int y) const { return m_alpha.data() + static_cast<std::size_t>(y) * m_width; }
  // Pixels whose alpha has fallen below half, of all pixels (0 for an empty mask).
  [[nodiscard]] float RubbedFraction() const;
  [[nodiscard]] std::int64_t RubbedPixels() const { return m_rubbed; }

  // The rectangle changed since the last call, and resets it.
  Dirty TakeDirty();
  // Writes the rectangle as RGBA bytes of the colour (0-255 each) with the
  // mask's alpha times colour alpha; out is resized to w * h * 4.
  void CopyRgba(const Dirty& rect, const std::uint8_t rgba[4], std::vector<std::uint8_t>& out) const;

 private:
  int m_width = 0, m_height = 0;
  std::vector<std::uint8_t> m_alpha;
  std::int64_t m_rubbed = 0;
  Dirty m_dirty;
};

}  // namespace engine
