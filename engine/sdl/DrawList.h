#pragma once
// One frame's draws, kept so the next frame can be compared with it: only
// the part of the screen where the two differ is drawn again (private to the
// SDL backend).

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of whole pixels, x0/y0 inclusive, x1/y1 exclusive.
struct PixelRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  [[nodiscard]] bool Empty() const { return x1 <= x0 || y1 <= y0; }
  [[nodiscard]] long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  [[nodiscard]] bool Intersects(const PixelRect& o) const {
    return !Empty() && !o.Empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  [[nodiscard]] bool Contains(const PixelRect& o) const {
    return o.Empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
  }
  [[nodiscard]] PixelRect United(const PixelRect& o) const;
  [[nodiscard]] PixelRect Intersected(const PixelRect& o) const;
  [[nodiscard]] SDL_Rect ToSdl() const { return {x0, y0, x1 - x0, y1 - y0}; }
};

class DrawList {
 public:
  struct Command {
    std::uint64_t textureId = 0;  // 0: plain colour; ids are never reused
    SDL_Texture* texture = nullptr;
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
    bool clipped = false;
    PixelRect clip;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    PixelRect bounds;  // every pixel the draw may touch, inside its clip
    // The pixels inside a smaller clip rectangle are the same as without it.
    // False for stretched pictures: the software blitter picks its source
    // pixels from the clipped rectangle, so a clip shifts them.
    bool clipSafe = true;
    // Made of pairs of triangles (six indices) that are all upright
    // rectangles or none: a pair that misses a clip may be left out without
    // changing how the renderer draws the others.
    bool pairsSeparable = false;
    // None of its pairs is an upright rectangle: every triangle goes through
    // the rasteriser on its own, so single triangles may be left out too.
    bool trianglesSeparable = false;
    // Every pair of triangles is an upright rectangle.
    bool allUpright = false;
    // Pixels it surely paints in its one opaque colour (an upright rectangle
    // of plain colour drawn without blending, all its vertices alike):
    // whatever was drawn there before it does not show.
    PixelRect covers;
  };

  // Does the triangle touch the box (x0, y0)-(x1, y1)? May say true for a box
  // just off a corner, never false for one it touches.
  [[nodiscard]] static bool TriangleTouchesBox(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c,
                                               float x0, float y0, float x1, float y1);

  void Clear();
  // previous: the last frame's list; a draw equal to the one at the same
  // place there takes its findings over instead of working them out again.
  void Add(const DrawList* previous, std::uint64_t textureId, SDL_Texture* texture, int textureW, int textureH,
           const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount, bool clipped,
           const PixelRect& clip, SDL_BlendMode blend, const PixelRect& screen);

  [[nodiscard]] const std::vector<Command>& Commands() const { return m_commands; }
  [[nodiscard]] const SDL_Vertex* Vertices(const Command& c) const { return m_vertices.data() + c.firstVertex; }
  [[nodiscard]] const int* Indices(const Command& c) const { return m_indices.data() + c.firstIndex; }
  [[nodiscard]] bool Same(const Command& mine, const DrawList& other, const Command& theirs) const;

  // The region where `now` differs from `before` as disjoint rectangles
  // (none when nothing differs): the screen tiles that a changed triangle
  // touches, merged into runs. A draw that is not clip-safe lies either
  // wholly inside the region or wholly outside it.
  [[nodiscard]] static std::vector<PixelRect> Changes(const DrawList& before, const DrawList& now, int width,
                                                      int height);

 private:
  void MarkTiles(const Command& c, std::vector<unsigned char>& tiles, int tilesX, int tilesY) const;

  std::vector<Command> m_commands;
  std::vector<SDL_Vertex> m_vertices;
  std::vector<int> m_indices;
};

}  // namespace engine
