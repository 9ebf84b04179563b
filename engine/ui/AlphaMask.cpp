/*
 * Keeps a grid of alpha bytes that strokes can only lower, with a running count of rubbed pixels
 * and one bounding rectangle of changes. Reset sizes the grid, fills it and marks it all dirty;
 * Stroke then lowers bytes and updates the count and the rectangle in the same pass. To show the
 * result, a caller takes the rectangle with TakeDirty, which empties it, and passes it to CopyRgba
 * for the coloured bytes.
 */
#include "engine/ui/AlphaMask.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AlphaMask::Reset(int width, int height) {
  m_width = std::max(0, width);
  m_height = std::max(0, height);
  m_alpha.assign(static_cast<std::size_t>(m_width) * m_height, 255);
  m_rubbed = 0;
  m_dirty = {0, 0, m_width, m_height};
}

void AlphaMask::Stroke(Vector2 a, Vector2 b, float radius) {
  // Written as a negation so that a NaN radius is turned away too.
  if (m_width == 0 || m_height == 0 || !(radius > 0.0f)) return;
  const float reach = radius + 1.0f;  // the soft edge
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
  const int x1 = std::min(m_width, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)) + 1);
  const int y1 = std::min(m_height, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)) + 1);
  if (x0 >= x1 || y0 >= y1) return;
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float lengthSq = dx * dx + dy * dy;
  // A segment of no length gets 0 here, which pins t to 0 below and makes the stroke a dot around
  // a.
  const float inv = lengthSq > 1e-12f ? 1.0f / lengthSq : 0.0f;
  // Radius 10 gives a ramp from 9.5 to 10.5: a pixel centre at distance 10 has cover 0.5 and so
  // alpha 128, just short of counting as rubbed.
  const float inner = std::max(0.0f, radius - 0.5f), outer = radius + 0.5f;
  const float innerSq = inner * inner, outerSq = outer * outer;
  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f - a.y;
    std::uint8_t* row = m_alpha.data() + static_cast<std::size_t>(y) * m_width;
    for (int x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f - a.x;
      // The nearest point of the segment.
      const float t = std::clamp((px * dx + py * dy) * inv, 0.0f, 1.0f);
      const float ex = px - t * dx, ey = py - t * dy;
      const float dSq = ex * ex + ey * ey;
      if (dSq >= outerSq) continue;
      std::uint8_t& alpha = row[x];
      if (alpha == 0) continue;
      std::uint8_t next = 0;
      if (dSq > innerSq) {
        const float cover = (std::sqrt(dSq) - inner) / (outer - inner);  // 0 inside .. 1 outside
        next = static_cast<std::uint8_t>(std::lround(std::clamp(cover, 0.0f, 1.0f) * 255.0f));
      }
      if (next >= alpha) continue;
      // Alpha never rises between resets, so a pixel crosses the half mark, and is counted, at
      // most once.
      if (alpha >= 128 && next < 128) ++m_rubbed;
      alpha = next;
    }
  }
  if (m_dirty.Empty()) {
    m_dirty = {x0, y0, x1, y1};
  } else {
    m_dirty = {std::min(m_dirty.x0, x0), std::min(m_dirty.y0, y0), std::max(m_dirty.x1, x1),
               std::max(m_dirty.y1, y1)};
  }
}

float AlphaMask::RubbedFraction() const {
  const std::int64_t total = static_cast<std::int64_t>(m_width) * m_height;
  return total == 0 ? 0.0f : static_cast<float>(static_cast<double>(m_rubbed) / static_cast<double>(total));
}

void AlphaMask::CopyRgba(const Dirty& rect, const std::uint8_t rgba[4], std::vector<std::uint8_t>& out) const {
  const int w = std::max(0, rect.x1 - rect.x0), h = std::max(0, rect.y1 - rect.y0);
  out.resize(static_cast<std::size_t>(w) * h * 4);
  std::uint8_t* o = out.data();
  const unsigned a = rgba[3];
  // Nothing is clipped here: the rectangle must lie inside the mask, as those from TakeDirty do.
  for (int y = rect.y0; y < rect.y0 + h; ++y) {
    const std::uint8_t* src = Row(y) + rect.x0;
    for (int x = 0; x < w; ++x) {
      o[0] = rgba[0];
      o[1] = rgba[1];
      o[2] = rgba[2];
      // Adding 127 rounds to nearest: 150 times 100 gives 59, where plain division would give 58.
      o[3] = static_cast<std::uint8_t>((src[x] * a + 127) / 255);
      o += 4;
    }
  }
}

AlphaMask::Dirty AlphaMask::TakeDirty() {
  const Dirty d = m_dirty;
  m_dirty = {};
  return d;
}

}  // namespace engine
