#pragma once
// Textured triangles drawn straight into a 32-bit ARGB surface (the
// headless target): the same picture as the renderer's own triangles in a
// fraction of the time. Each pixel depends only on the triangle and its
// place, never on the clip, so a part of the screen drawn again matches
// the whole screen drawn at once (private to the SDL backend).

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/sdl/DrawList.h"

namespace engine {

// A texture's pixels kept for drawing by hand: ARGB, rows top down.
struct SoftImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;

  // From any surface (converted); empty when the conversion fails.
  [[nodiscard]] static SoftImage FromSurface(SDL_Surface* surface);
  // From RGBA bytes, rows of `pitch` bytes.
  void Update(int x, int y, int w, int h, const std::uint8_t* rgba, int pitch);
  // The pixels tinted and multiplied by their alpha (the last few tints are kept).
  [[nodiscard]] const std::vector<std::uint32_t>& Tinted(SDL_Color tint) const;

 private:
  struct TintedCopy {
    SDL_Color tint;
    std::vector<std::uint32_t> pixels;
  };
  static constexpr std::size_t kTintsKept = 12;
  mutable std::vector<TintedCopy> m_tinted;
};

class SoftTriangles {
 public:
  // True when the draw can be done by hand: every vertex of one colour.
  [[nodiscard]] static bool Supports(const SDL_Vertex* vertices, int vertexCount);
  // Draws the triangles (three indices each) of the image, tinted by the
  // vertices' colour and blended over the target, inside the clip
  // rectangles (disjoint; the whole target when it should all be drawn).
  static void Draw(SDL_Surface* target, std::span<const PixelRect> clips, const SoftImage& image,
                   const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
  // The same for pairs of triangles (six indices) that are all upright
  // rectangles: a picture copied (or stretched, nearest texel) and tinted,
  // or with no image a rectangle of the vertices' colour. A pixel belongs
  // to a rectangle when its centre does (left and top edges in, right and
  // bottom out).
  static void DrawUpright(SDL_Surface* target, std::span<const PixelRect> clips, const SoftImage* image,
                          const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
};

}  // namespace engine
