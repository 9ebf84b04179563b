#include "engine/sdl/SoftTriangles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

namespace engine {

namespace {

// Positions in 1/16 pixel: edge tests are exact integers, so two triangles
// sharing an edge neither both paint nor both miss a pixel on it.
constexpr int kSubBits = 4;
constexpr std::int64_t kSub = 1 << kSubBits;

// a * b / 255 rounded, exact for 0..255.
inline std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// floor(n / d) and ceil(n / d) for d > 0.
inline std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
  return n >= 0 ? n / d : -((-n + d - 1) / d);
}
inline std::int64_t CeilDiv(std::int64_t n, std::int64_t d) {
  return n >= 0 ? (n + d - 1) / d : -((-n) / d);
}

struct Point {
  std::int64_t x, y;
};

Point ToSub(const SDL_FPoint& p) {
  return {static_cast<std::int64_t>(std::lround(p.x * kSub)), static_cast<std::int64_t>(std::lround(p.y * kSub))};
}

// One edge a->b of a counter-clockwise (in y-down screen terms: positive
// area) triangle: w(px, py) = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x),
// inside where w > 0, or w == 0 on a top or left edge.
struct Edge {
  std::int64_t dx, dy, ax, ay;
  std::int64_t bias;  // 0 on a top-left edge, 1 otherwise: inside is w >= bias
  [[nodiscard]] std::int64_t At(std::int64_t px, std::int64_t py) const { return dx * (py - ay) - dy * (px - ax); }
};

Edge MakeEdge(Point a, Point b) {
  Edge e{b.x - a.x, b.y - a.y, a.x, a.y, 1};
  // With positive area in y-down coordinates the triangle winds clockwise on
  // the screen: a top edge runs to the right (dy == 0, dx > 0), a left edge upwards (dy < 0).
  const bool top = e.dy == 0 && e.dx > 0;
  const bool left = e.dy < 0;
  if (top || left) e.bias = 0;
  return e;
}

// The pixels of one screen row inside the triangle, [first, last]; false when none.
bool RowSpan(const Edge (&edges)[3], std::int64_t py, std::int64_t& first, std::int64_t& last) {
  first = std::numeric_limits<std::int32_t>::min();
  last = std::numeric_limits<std::int32_t>::max();
  for (const Edge& e : edges) {
    // w = c - dy * px >= bias with px = x * kSub + kSub / 2:
    // -dy * kSub * x >= bias - c + dy * kSub / 2
    const std::int64_t c = e.dx * (py - e.ay) + e.dy * e.ax;
    const std::int64_t k = -e.dy * kSub;
    const std::int64_t rhs = e.bias - c + e.dy * (kSub / 2);
    if (k > 0) {
      first = std::max(first, CeilDiv(rhs, k));
    } else if (k < 0) {
      last = std::min(last, FloorDiv(-rhs, -k));
    } else if (rhs > 0) {
      return false;  // a horizontal edge with the row outside it
    }
  }
  return first <= last;
}

// Each channel of an ARGB pixel times keep / 255, rounded as Mul255: two
// channels at a time, 16 bits each.
inline std::uint32_t KeepOf(std::uint32_t d, std::uint32_t keep) {
  std::uint32_t rb = (d & 0x00ff00ffu) * keep + 0x00800080u;
  std::uint32_t ag = ((d >> 8) & 0x00ff00ffu) * keep + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  ag = ((ag + ((ag >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  return (ag << 8) | rb;
}

// tinted: the image's texels tinted and multiplied by their alpha; a pixel
// then becomes texel + pixel * (255 - alpha) / 255, which never carries
// from one channel into the next.
void DrawOne(SDL_Surface* target, std::span<const PixelRect> clips, const PixelRect& bounds, const SoftImage& image,
             const std::vector<std::uint32_t>& tinted, const SDL_Vertex& va, const SDL_Vertex& vb,
             const SDL_Vertex& vc) {
  Point p[3] = {ToSub(va.position), ToSub(vb.position), ToSub(vc.position)};
  const SDL_Vertex* v[3] = {&va, &vb, &vc};
  std::int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
  if (area == 0) return;
  if (area < 0) {
    std::swap(p[1], p[2]);
    std::swap(v[1], v[2]);
    area = -area;
  }
  // w0 is the weight of vertex 0: the edge opposite it, and so on.
  const Edge edges[3] = {MakeEdge(p[1], p[2]), MakeEdge(p[2], p[0]), MakeEdge(p[0], p[1])};
  const std::int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
  const std::int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
  // Pixel x is sampled at its centre, x * kSub + kSub / 2.
  const int x0 = std::max<int>(bounds.x0, static_cast<int>(FloorDiv(minX - kSub / 2, kSub)));
  const int x1 = std::min<int>(bounds.x1, static_cast<int>(FloorDiv(maxX - kSub / 2, kSub)) + 1);
  const int y0 = std::max<int>(bounds.y0, static_cast<int>(FloorDiv(minY - kSub / 2, kSub)));
  const int y1 = std::min<int>(bounds.y1, static_cast<int>(FloorDiv(maxY - kSub / 2, kSub)) + 1);
  if (x0 >= x1 || y0 >= y1) return;

  const float inv = 1.0f / static_cast<float>(area);
  const float tw = static_cast<float>(image.width), th = static_cast<float>(image.height);
  const float u[3] = {v[0]->tex_coord.x * tw, v[1]->tex_coord.x * tw, v[2]->tex_coord.x * tw};
  const float t[3] = {v[0]->tex_coord.y * th, v[1]->tex_coord.y * th, v[2]->tex_coord.y * th};
  auto* rows = static_cast<std::uint8_t*>(target->pixels);
  const int pitch = target->pitch;
  const std::uint32_t* texels = tinted.data();
  const int maxU = image.width - 1, maxV = image.height - 1;
  // Texture coordinates are a plane over the screen: u at the row's first
  // pixel + du/dx * steps. Rows start from the triangle's own span, never a
  // clip, so every pixel gets the same value however the screen is cut.
  const float e0x = -static_cast<float>(edges[0].dy * kSub) * inv;  // d(w0)/dx per pixel
  const float e1x = -static_cast<float>(edges[1].dy * kSub) * inv;
  const float dudx = e0x * (u[0] - u[2]) + e1x * (u[1] - u[2]);
  const float dvdx = e0x * (t[0] - t[2]) + e1x * (t[1] - t[2]);

  for (int y = y0; y < y1; ++y) {
    const std::int64_t py = static_cast<std::int64_t>(y) * kSub + kSub / 2;
    std::int64_t spanStart = 0, spanEnd = 0;
    if (!RowSpan(edges, py, spanStart, spanEnd)) continue;
    if (spanEnd < x0 || spanStart >= x1) continue;
    const std::int64_t px0 = spanStart * kSub + kSub / 2;
    const float w0 = static_cast<float>(edges[0].At(px0, py)) * inv;
    const float w1 = static_cast<float>(edges[1].At(px0, py)) * inv;
    const float w2 = 1.0f - w0 - w1;
    const float uRow = w0 * u[0] + w1 * u[1] + w2 * u[2];
    const float vRow = w0 * t[0] + w1 * t[1] + w2 * t[2];
    auto* out = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * pitch);
    for (const PixelRect& clip : clips) {
      if (y < clip.y0 || y >= clip.y1) continue;
      const std::int64_t lo = std::max<std::int64_t>({spanStart, clip.x0, x0});
      const std::int64_t hi = std::min<std::int64_t>({spanEnd, clip.x1 - 1, x1 - 1});
      for (std::int64_t x = lo; x <= hi; ++x) {
        const float steps = static_cast<float>(x - spanStart);
        // Truncation is the floor here: a negative coordinate clamps to 0 either way.
        const int tu = std::clamp(static_cast<int>(uRow + dudx * steps), 0, maxU);
        const int tv = std::clamp(static_cast<int>(vRow + dvdx * steps), 0, maxV);
        const std::uint32_t s = texels[static_cast<std::size_t>(tv) * image.width + tu];
        const std::uint32_t keep = 255 - (s >> 24);
        if (keep == 255) continue;
        std::uint32_t& d = out[x];
        d = keep == 0 ? s : s + KeepOf(d, keep);
      }
    }
  }
}

}  // namespace

SoftImage SoftImage::FromSurface(SDL_Surface* surface) {
  SoftImage image;
  if (!surface) return image;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return image;
  image.width = argb->w;
  image.height = argb->h;
  image.argb.resize(static_cast<std::size_t>(argb->w) * argb->h);
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(image.argb.data() + static_cast<std::size_t>(y) * argb->w,
                static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                static_cast<std::size_t>(argb->w) * 4);
  SDL_FreeSurface(argb);
  return image;
}

void SoftImage::Update(int x, int y, int w, int h, const std::uint8_t* rgba, int pitch) {
  m_tinted.clear();
  for (int row = 0; row < h; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= height) continue;
    const std::uint8_t* in = rgba + static_cast<std::ptrdiff_t>(row) * pitch;
    for (int col = 0; col < w; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= width) continue;
      const std::uint8_t* p = in + col * 4;
      argb[static_cast<std::size_t>(ty) * width + tx] = (static_cast<std::uint32_t>(p[3]) << 24) |
                                                        (static_cast<std::uint32_t>(p[0]) << 16) |
                                                        (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
    }
  }
}

const std::vector<std::uint32_t>& SoftImage::Tinted(SDL_Color tint) const {
  for (const TintedCopy& copy : m_tinted)
    if (copy.tint.r == tint.r && copy.tint.g == tint.g && copy.tint.b == tint.b && copy.tint.a == tint.a)
      return copy.pixels;
  // Found words take turns through a few colours: keep a few tints, the
  // oldest giving way.
  if (m_tinted.size() >= kTintsKept) m_tinted.erase(m_tinted.begin());
  TintedCopy& copy = m_tinted.emplace_back();
  copy.tint = tint;
  copy.pixels.resize(argb.size());
  for (std::size_t i = 0; i < argb.size(); ++i) {
    const std::uint32_t s = argb[i];
    const std::uint32_t a = Mul255(s >> 24, tint.a);
    const std::uint32_t r = Mul255(Mul255((s >> 16) & 0xff, tint.r), a);
    const std::uint32_t g = Mul255(Mul255((s >> 8) & 0xff, tint.g), a);
    const std::uint32_t b = Mul255(Mul255(s & 0xff, tint.b), a);
    copy.pixels[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
  return copy.pixels;
}

bool SoftTriangles::Supports(const SDL_Vertex* vertices, int vertexCount) {
  for (int i = 1; i < vertexCount; ++i) {
    const SDL_Color& a = vertices[0].color;
    const SDL_Color& b = vertices[i].color;
    if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) return false;
  }
  return vertexCount > 0;
}

void SoftTriangles::Draw(SDL_Surface* target, std::span<const PixelRect> clips, const SoftImage& image,
                         const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
  if (!target || image.width <= 0 || image.height <= 0 || vertexCount <= 0 || clips.empty()) return;
  PixelRect bounds;
  for (const PixelRect& c : clips) bounds = bounds.United(c);
  bounds = bounds.Intersected({0, 0, target->w, target->h});
  if (bounds.Empty()) return;
  const std::vector<std::uint32_t>& tinted = image.Tinted(vertices[0].color);
  for (int t = 0; t + 3 <= indexCount; t += 3) {
    const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
    DrawOne(target, clips, bounds, image, tinted, vertices[a], vertices[b], vertices[c]);
  }
}

void SoftTriangles::DrawUpright(SDL_Surface* target, std::span<const PixelRect> clips, const SoftImage* image,
                                const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
  if (!target || vertexCount <= 0 || clips.empty()) return;
  if (image && (image->width <= 0 || image->height <= 0)) return;
  const SDL_Color& m = vertices[0].color;
  const std::vector<std::uint32_t>* tinted = image ? &image->Tinted(m) : nullptr;
  const std::uint32_t fillA = m.a;
  const std::uint32_t fill = (fillA << 24) | (Mul255(m.r, fillA) << 16) | (Mul255(m.g, fillA) << 8) | Mul255(m.b, fillA);
  const PixelRect screen{0, 0, target->w, target->h};
  auto* rows = static_cast<std::uint8_t*>(target->pixels);
  for (int t = 0; t + 6 <= indexCount; t += 6) {
    // The corners, and the picture's coordinates at the left and right
    // edges and at the top and bottom (a picture may be drawn mirrored).
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    bool valid = true;
    for (int k = 0; k < 6; ++k) {
      const int i = indices[t + k];
      if (i < 0 || i >= vertexCount) {
        valid = false;
        break;
      }
      const SDL_FPoint& p = vertices[i].position;
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    if (!valid) continue;
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    for (int k = 0; k < 6; ++k) {
      const SDL_Vertex& v = vertices[indices[t + k]];
      if (v.position.x == x0) u0 = v.tex_coord.x;
      if (v.position.x == x1) u1 = v.tex_coord.x;
      if (v.position.y == y0) v0 = v.tex_coord.y;
      if (v.position.y == y1) v1 = v.tex_coord.y;
    }
    if (!valid || x1 <= x0 || y1 <= y0) continue;
    // Pixels whose centres lie inside: x + 0.5 in [x0, x1).
    const PixelRect box{static_cast<int>(std::ceil(x0 - 0.5f)), static_cast<int>(std::ceil(y0 - 0.5f)),
                        static_cast<int>(std::ceil(x1 - 0.5f)), static_cast<int>(std::ceil(y1 - 0.5f))};
    const PixelRect inScreen = box.Intersected(screen);
    if (inScreen.Empty()) continue;
    float uScale = 0, vScale = 0, uStart = 0, vStart = 0;
    int maxU = 0, maxV = 0;
    if (image) {
      const float tw = static_cast<float>(image->width), th = static_cast<float>(image->height);
      uScale = (u1 - u0) * tw / (x1 - x0);
      vScale = (v1 - v0) * th / (y1 - y0);
      uStart = u0 * tw - x0 * uScale;  // texel x at screen x (before the half pixel)
      vStart = v0 * th - y0 * vScale;
      maxU = image->width - 1;
      maxV = image->height - 1;
    }
    for (const PixelRect& clip : clips) {
      const PixelRect r = inScreen.Intersected(clip);
      if (r.Empty()) continue;
      for (int y = r.y0; y < r.y1; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * target->pitch);
        if (!image) {
          const std::uint32_t keep = 255 - fillA;
          for (int x = r.x0; x < r.x1; ++x) out[x] = keep == 0 ? fill : fill + KeepOf(out[x], keep);
          continue;
        }
        // Truncation is the floor here: a negative coordinate clamps to 0 either way.
        const int tv = std::clamp(static_cast<int>(vStart + (static_cast<float>(y) + 0.5f) * vScale), 0, maxV);
        const std::uint32_t* texRow = tinted->data() + static_cast<std::size_t>(tv) * image->width;
        if (uScale == 1.0f) {
          // Copied at its own size: one texel per pixel, in step.
          const int shift = static_cast<int>(std::floor(uStart + 0.5f));
          const int from = std::max(r.x0, -shift), to = std::min(r.x1, maxU + 1 - shift);
          for (int x = from; x < to; ++x) {
            const std::uint32_t s = texRow[x + shift];
            const std::uint32_t keep = 255 - (s >> 24);
            if (keep == 255) continue;
            out[x] = keep == 0 ? s : s + KeepOf(out[x], keep);
          }
          // Beyond the picture's edge the nearest texel repeats.
          for (int x = r.x0; x < std::min(from, r.x1); ++x) {
            const std::uint32_t s = texRow[0];
            const std::uint32_t keep = 255 - (s >> 24);
            if (keep != 255) out[x] = keep == 0 ? s : s + KeepOf(out[x], keep);
          }
          for (int x = std::max(to, r.x0); x < r.x1; ++x) {
            const std::uint32_t s = texRow[maxU];
            const std::uint32_t keep = 255 - (s >> 24);
            if (keep != 255) out[x] = keep == 0 ? s : s + KeepOf(out[x], keep);
          }
          continue;
        }
        for (int x = r.x0; x < r.x1; ++x) {
          const int tu = std::clamp(static_cast<int>(uStart + (static_cast<float>(x) + 0.5f) * uScale), 0, maxU);
          const std::uint32_t s = texRow[tu];
          const std::uint32_t keep = 255 - (s >> 24);
          if (keep == 255) continue;
          out[x] = keep == 0 ? s : s + KeepOf(out[x], keep);
        }
      }
    }
  }
}

}  // namespace engine
