/*
 * Records one frame's triangle draws and works out which parts of the screen differ between two
 * such records. Add copies a draw's geometry into arrays shared by the whole list and stores a
 * command with findings about it, reusing those of an equal draw at the same index of the previous
 * list. Changes aligns two lists through Same, lets MarkTiles flag the screen tiles under draws
 * that differ, spreads the flags under stretched pictures and joins the tiles into rectangles.
 * Commands hold offsets, so a command must be read through the list that recorded it.
 */
#include "engine/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// An empty side is ignored, so a default rectangle does not pull the result towards the origin.
// The result is a bounding box: {0,0,2,2} and {5,5,6,6} give {0,0,6,6}, which includes pixels of
// neither.
PixelRect PixelRect::United(const PixelRect& o) const {
  if (Empty()) return o;
  if (o.Empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::Intersected(const PixelRect& o) const {
  PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  // Rectangles that do not meet give crossed edges, such as {5,5,2,2} from {0,0,2,2} and
  // {5,5,6,6}; these become all zeros.
  if (r.Empty()) return {};
  return r;
}

// All three go together, because the commands are offsets into the other two arrays.
void DrawList::Clear() {
  m_commands.clear();
  m_vertices.clear();
  m_indices.clear();
}

// Needs at least one vertex, as the bounds start from the first. Indices count from the draw's own
// first vertex, not from the start of the shared array. The screen is not part of the comparison
// with the previous list, so that list must have been recorded for the same screen size.
void DrawList::Add(const DrawList* previous, std::uint64_t textureId, SDL_Texture* texture, int textureW, int textureH,
                   const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount, bool clipped,
                   const PixelRect& clip, SDL_BlendMode blend, const PixelRect& screen) {
  Command c;
  c.textureId = textureId;
  c.texture = texture;
  c.firstVertex = static_cast<int>(m_vertices.size());
  c.vertexCount = vertexCount;
  c.firstIndex = static_cast<int>(m_indices.size());
  c.indexCount = indexCount;
  c.clipped = clipped;
  c.clip = clip;
  c.blend = blend;
  // The geometry is copied before the comparison below, since Same reads it back from this list;
  // the caller's arrays are not needed after the call.
  m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
  m_indices.insert(m_indices.end(), indices, indices + indexCount);
  // The new command is not yet in the list, so the list's size is the index it will get.
  if (previous && previous->m_commands.size() > m_commands.size()) {
    const Command& before = previous->m_commands[m_commands.size()];
    if (Same(c, *previous, before)) {
      c.bounds = before.bounds;
      c.clipSafe = before.clipSafe;
      c.pairsSeparable = before.pairsSeparable;
      c.trianglesSeparable = before.trianglesSeparable;
      c.allUpright = before.allUpright;
      c.covers = before.covers;
      m_commands.push_back(c);
      return;
    }
  }
  float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
  for (int i = 1; i < vertexCount; ++i) {
    minX = std::min(minX, vertices[i].position.x);
    maxX = std::max(maxX, vertices[i].position.x);
    minY = std::min(minY, vertices[i].position.y);
    maxY = std::max(maxY, vertices[i].position.y);
  }
  // One pixel of margin: rasterisers round edges either way.
  PixelRect b{static_cast<int>(std::floor(minX)) - 1, static_cast<int>(std::floor(minY)) - 1,
              static_cast<int>(std::ceil(maxX)) + 1, static_cast<int>(std::ceil(maxY)) + 1};
  // A draw that falls outside the screen gets empty bounds but is still recorded, so later draws
  // keep their index from frame to frame.
  b = b.Intersected(screen);
  if (clipped) b = b.Intersected(clip);
  c.bounds = b;
  // Upright rectangles are copied with the blitter; one drawn at another
  // size than its part of the picture is stretched, and a stretched copy
  // picks its source pixels from the clipped rectangle. Other triangles go
  // through the rasteriser, which clips pixel-exactly.
  int uprightPairs = 0;
  // 12 indices make 2 pairs; 9 make -1, which keeps the loop below from running and leaves every
  // pair finding false.
  const int pairs = indexCount % 6 == 0 ? indexCount / 6 : -1;
  for (int t = 0; t + 6 <= indexCount && pairs > 0; t += 6) {
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f, u0 = 1e30f, u1 = -1e30f, v0 = 1e30f, v1 = -1e30f;
    bool valid = true;
    for (int k = 0; k < 6; ++k) {
      const int i = indices[t + k];
      // A pair with an index out of range is not read further and counts as not upright.
      if (i < 0 || i >= vertexCount) {
        valid = false;
        break;
      }
      const SDL_Vertex& v = vertices[i];
      x0 = std::min(x0, v.position.x);
      x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y);
      y1 = std::max(y1, v.position.y);
      u0 = std::min(u0, v.tex_coord.x);
      u1 = std::max(u1, v.tex_coord.x);
      v0 = std::min(v0, v.tex_coord.y);
      v1 = std::max(v1, v.tex_coord.y);
    }
    bool upright = valid;
    for (int k = 0; k < 6 && upright; ++k) {
      const SDL_FPoint& p = vertices[indices[t + k]].position;
      // Exact comparison works because the extremes were copied from these same vertices. A
      // diamond fails: its top corner has an x between the two extremes.
      upright = (p.x == x0 || p.x == x1) && (p.y == y0 || p.y == y1);
    }
    if (!upright) continue;
    ++uprightPairs;
    // Without a texture or blending the rectangle replaces what is under it. Edges at x 10.4 and
    // 50.6 give 12 and 49, so columns 12 to 48 count as surely painted.
    if (!texture && blend == SDL_BLENDMODE_NONE) {
      // Whole pixels well inside the rectangle, whichever way its edges round.
      PixelRect inner{static_cast<int>(std::ceil(x0)) + 1, static_cast<int>(std::ceil(y0)) + 1,
                      static_cast<int>(std::floor(x1)) - 1, static_cast<int>(std::floor(y1)) - 1};
      if (clipped) inner = inner.Intersected(clip);
      // The largest single rectangle is kept rather than a union, which could include pixels that
      // no rectangle paints.
      if (inner.Area() > c.covers.Area()) c.covers = inner;
    }
    if (texture) {
      // Size of the used part of the picture in its own pixels: u from 0.25 to 0.5 of a 256 wide
      // texture is 64. Drawn 64 wide it is a plain copy; drawn 65 wide it is stretched, and one
      // such pair makes the whole draw unsafe to clip.
      const float sw = (u1 - u0) * static_cast<float>(textureW), sh = (v1 - v0) * static_cast<float>(textureH);
      if (std::fabs((x1 - x0) - sw) >= 0.01f || std::fabs((y1 - y0) - sh) >= 0.01f) c.clipSafe = false;
    }
  }
  if (texture && pairs < 0) c.clipSafe = false;  // not in pairs: cannot tell how it is drawn
  // One colour throughout, or what it covers is not of one colour.
  for (int i = 1; i < vertexCount && !c.covers.Empty(); ++i) {
    const SDL_Color& a = vertices[0].color;
    const SDL_Color& b = vertices[i].color;
    if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) c.covers = {};
  }
  // Mixed draws stay inseparable. With a single pair there is no other pair to keep, hence more
  // than one here, while one slanted pair is enough below because its two triangles can be told
  // apart.
  c.pairsSeparable = pairs > 1 && (uprightPairs == 0 || uprightPairs == pairs);
  c.trianglesSeparable = pairs > 0 && uprightPairs == 0;
  c.allUpright = pairs > 0 && uprightPairs == pairs;
  m_commands.push_back(c);
}

// Cheap fields are compared before the geometry. Offsets are left out, so a draw still matches
// after earlier draws have grown or shrunk; the clip counts only when clipping is on.
bool DrawList::Same(const Command& mine, const DrawList& other, const Command& theirs) const {
  if (mine.textureId != theirs.textureId || mine.vertexCount != theirs.vertexCount ||
      mine.indexCount != theirs.indexCount || mine.clipped != theirs.clipped || mine.blend != theirs.blend)
    return false;
  if (mine.clipped && (mine.clip.x0 != theirs.clip.x0 || mine.clip.y0 != theirs.clip.y0 ||
                       mine.clip.x1 != theirs.clip.x1 || mine.clip.y1 != theirs.clip.y1))
    return false;
  // Bytes are compared, not values: 0.0 and -0.0 differ, which at worst has an unchanged draw
  // painted again.
  return std::memcmp(Vertices(mine), other.Vertices(theirs),
                     sizeof(SDL_Vertex) * static_cast<std::size_t>(mine.vertexCount)) == 0 &&
         std::memcmp(Indices(mine), other.Indices(theirs),
                     sizeof(int) * static_cast<std::size_t>(mine.indexCount)) == 0;
}

namespace {

// Edge of a tile in pixels. A 720x1280 screen has 23x40 tiles, the last column being half used.
constexpr int kTile = 32;

// Twice the signed area of (a, b, p): which side of a->b the point is on.
float Side(const SDL_FPoint& a, const SDL_FPoint& b, float px, float py) {
  // For a (0,0) and b (10,0), the point (0,5) gives 50 and (0,-5) gives -50.
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

}  // namespace

// False only when one edge has all four corners of the box outside it (the
// triangle is convex).
bool DrawList::TriangleTouchesBox(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, float x0, float y0,
                        float x1, float y1) {
  // The sign gives the winding, and points inside the triangle have that same sign for each edge.
  // A triangle without area has no inside to test against, so it counts as touching.
  const float area = Side(a, b, c.x, c.y);
  if (area == 0.0f) return true;
  const SDL_FPoint* pts[3] = {&a, &b, &c};
  for (int e = 0; e < 3; ++e) {
    const SDL_FPoint& p = *pts[e];
    const SDL_FPoint& q = *pts[(e + 1) % 3];
    bool allOut = true;
    for (const auto& [cx, cy] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
      const float s = Side(p, q, cx, cy);
      if ((area > 0 && s >= 0) || (area < 0 && s <= 0)) {
        allOut = false;
        break;
      }
    }
    if (allOut) return false;
  }
  return true;
}


// Only sets flags, so calls for several draws add up. The tiles are stored row by row and must
// number tilesX * tilesY.
void DrawList::MarkTiles(const Command& c, std::vector<unsigned char>& tiles, int tilesX, int tilesY) const {
  if (c.bounds.Empty()) return;
  const SDL_Vertex* v = Vertices(c);
  const int* idx = Indices(c);
  for (int t = 0; t + 3 <= c.indexCount; t += 3) {
    const int i0 = idx[t], i1 = idx[t + 1], i2 = idx[t + 2];
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= c.vertexCount || i1 >= c.vertexCount || i2 >= c.vertexCount) continue;
    const SDL_FPoint &a = v[i0].position, &b = v[i1].position, &d = v[i2].position;
    PixelRect box{static_cast<int>(std::floor(std::min({a.x, b.x, d.x}))) - 1,
                  static_cast<int>(std::floor(std::min({a.y, b.y, d.y}))) - 1,
                  static_cast<int>(std::ceil(std::max({a.x, b.x, d.x}))) + 1,
                  static_cast<int>(std::ceil(std::max({a.y, b.y, d.y}))) + 1};
    // The bounds lie within the screen and the clip, so the tile numbers below cannot be negative
    // and clipped-off parts mark nothing.
    box = box.Intersected(c.bounds);
    if (box.Empty()) continue;
    // x1 is exclusive, hence the -1: a box from 0 to 32 touches tile 0 alone.
    const int tx0 = box.x0 / kTile, tx1 = std::min(tilesX - 1, (box.x1 - 1) / kTile);
    const int ty0 = box.y0 / kTile, ty1 = std::min(tilesY - 1, (box.y1 - 1) / kTile);
    // A box within one tile marks it without the edge test. For larger ones the test spares tiles
    // that a long slanted triangle passes by.
    const bool small = tx0 == tx1 && ty0 == ty1;
    for (int ty = ty0; ty <= ty1; ++ty) {
      for (int tx = tx0; tx <= tx1; ++tx) {
        unsigned char& tile = tiles[static_cast<std::size_t>(ty) * tilesX + tx];
        if (tile) continue;
        // One pixel of margin around the tile, as around the triangle.
        if (small || DrawList::TriangleTouchesBox(a, b, d, static_cast<float>(tx * kTile - 1), static_cast<float>(ty * kTile - 1),
                                        static_cast<float>((tx + 1) * kTile + 1),
                                        static_cast<float>((ty + 1) * kTile + 1)))
          tile = 1;
      }
    }
  }
}

// Both lists must have been recorded for a screen of this width and height. Matching is by content
// and order, so a draw that merely changes its place among the others can count as a change too,
// since it may now cover something else.
std::vector<PixelRect> DrawList::Changes(const DrawList& before, const DrawList& now, int width, int height) {
  const auto& a = before.m_commands;
  const auto& b = now.m_commands;
  // The draws that differ lie between the longest common head and tail.
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && now.Same(b[head], before, a[head])) ++head;
  std::size_t tail = 0;
  // The tail stops where the head ended, so no draw is counted in both: for A A against A the head
  // is 1 and the tail 0.
  while (tail < a.size() - head && tail < b.size() - head &&
         now.Same(b[b.size() - 1 - tail], before, a[a.size() - 1 - tail]))
    ++tail;
  if (head == a.size() && head == b.size()) return {};
  const int tilesX = (width + kTile - 1) / kTile, tilesY = (height + kTile - 1) / kTile;
  std::vector<unsigned char> tiles(static_cast<std::size_t>(tilesX) * tilesY, 0);
  // Walk both lists in step; where they part, look a few draws ahead for
  // the point where they meet again (draws added or removed), else take the
  // pair as changed.
  constexpr std::size_t kLookAhead = 16;
  std::size_t i = head, j = head;
  const std::size_t aEnd = a.size() - tail, bEnd = b.size() - tail;
  while (i < aEnd || j < bEnd) {
    if (i < aEnd && j < bEnd && now.Same(b[j], before, a[i])) {
      ++i;
      ++j;
      continue;
    }
    std::size_t added = 0, removed = 0;
    // The nearest meeting point wins, and at equal distance an added draw is tried before a
    // removed one. For P Q against X P Y, X is found to be added, P matches, and Q and Y are then
    // marked as a changed pair.
    for (std::size_t d = 1; d <= kLookAhead && !added && !removed; ++d) {
      if (i < aEnd && j + d < bEnd && now.Same(b[j + d], before, a[i])) added = d;
      else if (j < bEnd && i + d < aEnd && now.Same(b[j], before, a[i + d])) removed = d;
    }
    if (added) {
      for (std::size_t k = 0; k < added; ++k) now.MarkTiles(b[j + k], tiles, tilesX, tilesY);
      j += added;
    } else if (removed) {
      // A removed draw is marked through the old list, as the pixels it used to paint must be
      // painted again without it.
      for (std::size_t k = 0; k < removed; ++k) before.MarkTiles(a[i + k], tiles, tilesX, tilesY);
      i += removed;
    } else {
      // A changed draw marks both its old and its new place. At least one index moves on, so the
      // walk ends.
      if (i < aEnd) before.MarkTiles(a[i++], tiles, tilesX, tilesY);
      if (j < bEnd) now.MarkTiles(b[j++], tiles, tilesX, tilesY);
    }
  }

  // A stretched picture is drawn whole or not at all (a clip would shift the
  // pixels it samples): every tile under one that meets the region joins it,
  // until no more do.
  std::vector<const Command*> stretched;
  // Taken from the new list, whose draws will be painted, and including the unchanged ones, since
  // a changed neighbour can reach under them.
  for (const Command& c : b)
    if (!c.clipSafe && !c.bounds.Empty()) stretched.push_back(&c);
  std::vector<unsigned char> done(stretched.size(), 0);
  // Tiles marked for one picture may reach another that was already passed over, so the pass
  // repeats. Each picture is spread once at most, which bounds the passes.
  for (bool grown = !stretched.empty(); grown;) {
    grown = false;
    for (std::size_t k = 0; k < stretched.size(); ++k) {
      if (done[k]) continue;
      const PixelRect& cb = stretched[k]->bounds;
      const int tx0 = cb.x0 / kTile, tx1 = std::min(tilesX - 1, (cb.x1 - 1) / kTile);
      const int ty0 = cb.y0 / kTile, ty1 = std::min(tilesY - 1, (cb.y1 - 1) / kTile);
      bool meets = false;
      for (int ty = ty0; ty <= ty1 && !meets; ++ty)
        for (int tx = tx0; tx <= tx1 && !meets; ++tx) meets = tiles[static_cast<std::size_t>(ty) * tilesX + tx] != 0;
      if (!meets) continue;
      for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) tiles[static_cast<std::size_t>(ty) * tilesX + tx] = 1;
      done[k] = 1;
      grown = true;
    }
  }

  const PixelRect screen{0, 0, width, height};
  std::vector<PixelRect> runs;
  for (int ty = 0; ty < tilesY; ++ty) {
    for (int tx = 0; tx < tilesX;) {
      if (!tiles[static_cast<std::size_t>(ty) * tilesX + tx]) {
        ++tx;
        continue;
      }
      int end = tx;
      while (end < tilesX && tiles[static_cast<std::size_t>(ty) * tilesX + end]) ++end;
      // Tiles at the right and bottom may stick out: on a 720 wide screen the tile from 704 to 736
      // is cut to 720.
      const PixelRect run = PixelRect{tx * kTile, ty * kTile, end * kTile, (ty + 1) * kTile}.Intersected(screen);
      // A run right below one of the same width extends it.
      bool merged = false;
      for (auto it = runs.rbegin(); it != runs.rend() && it->y1 >= run.y0; ++it) {
        // Both side edges must match, so the joined rectangle holds marked tiles alone and the
        // results stay disjoint. Tiles 1 to 3 marked in two rows become one rectangle from x 32 to
        // 128, 64 high.
        if (it->y1 == run.y0 && it->x0 == run.x0 && it->x1 == run.x1) {
          it->y1 = run.y1;
          merged = true;
          break;
        }
      }
      if (!merged) runs.push_back(run);
      tx = end;
    }
  }
  return runs;
}

}  // namespace engine
