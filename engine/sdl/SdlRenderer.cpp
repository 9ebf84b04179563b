/*
 * Draws 2D frames through SDL2, either to a window or, without one, into an off-screen surface.
 * Between BeginFrame and EndFrame, draws are only recorded into a list under the current clip.
 * EndFrame compares that list with the previous frame's, has Replay draw the parts that differ,
 * and in window mode copies the logical-size canvas, letterboxed, to the window. Recorded commands
 * hold raw texture pointers, so a texture released while recording lives until the replay is over.
 * Pictures and text become shared texture objects whose ids let two frames be compared; headless,
 * a copy of their pixels is also kept so that some draws can bypass SDL's rasteriser.
 */
#include "engine/sdl/SdlRenderer.h"

#include "engine/render/Letterbox.h"
#include "engine/render/TextDirection.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "core/Log.h"

namespace engine {

namespace {

// Owns one SDL texture for as long as the shared pointer lives, and hands it back to the renderer
// at the end instead of destroying it, because a recorded draw may still need it.
class SdlTexture final : public ITexture {
 public:
  SdlTexture(SdlRenderer* owner, SDL_Texture* texture, int w, int h, std::uint64_t id, std::weak_ptr<int> alive)
      : m_owner(owner), m_texture(texture), m_width(w), m_height(h), m_id(id), m_alive(std::move(alive)) {}
  ~SdlTexture() override {
    // An expired token means the renderer has been destroyed: m_owner then dangles, and SDL freed
    // the texture along with its renderer, so there is nothing left to do.
    if (!m_alive.expired()) m_owner->ReleaseTexture(m_texture);
  }
  int Width() const override { return m_width; }
  int Height() const override { return m_height; }
  [[nodiscard]] SDL_Texture* Get() const { return m_texture; }
  [[nodiscard]] std::uint64_t Id() const { return m_id; }
  // New pixels: a new id, so the next frame draws it again wherever it shows.
  void Renew(std::uint64_t id) { m_id = id; }

 private:
  SdlRenderer* m_owner;
  SDL_Texture* m_texture;
  int m_width;
  int m_height;
  std::uint64_t m_id;  // never reused, so a frame can be compared with the last one
  // Watches the renderer's m_alive without keeping it alive itself.
  std::weak_ptr<int> m_alive;
};

// v in 0..1 to 0..255, rounding halves up. The same as std::lround of the
// scaled value (x + 0.5 is exact for x >= 0.5 in this range), at a fraction
// of the cost: every vertex of every frame goes through here.
Uint8 Channel(float v) {
  // For example 0.5 gives 127.5, then 128.0 after adding the half, so 128. Values outside 0..1 are
  // clamped first, which keeps the cast to Uint8 in range.
  const float x = std::clamp(v, 0.0f, 1.0f) * 255.0f;
  // Below 0.5 the sum is not exact: the largest float under 0.5 would add up to 1.0 and come out
  // as 1 instead of 0.
  return x < 0.5f ? 0 : static_cast<Uint8>(static_cast<int>(x + 0.5f));
}

// Only the characters of s are lowered, so the suffix must be given in lower case: "A.SVG" matches
// ".svg", but nothing matches ".SVG".
bool EndsWith(const std::string& s, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

}  // namespace

// Returns null with the reason in error when a step fails. The half-built object is then destroyed
// by the unique_ptr, which works because the destructor checks each handle before freeing it.
std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Window* window, int width, int height,
                                                 bool redrawChangesOnly, std::string& error) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->m_window = window;
  r->m_redrawChangesOnly = redrawChangesOnly;
  r->m_width = width;
  r->m_height = height;
  if (!window) {
    r->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->m_surface) {
      error = std::string("cannot create the off-screen surface: ") + SDL_GetError();
      return nullptr;
    }
    r->m_renderer = SDL_CreateSoftwareRenderer(r->m_surface);
  } else {
    r->m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // The accelerated renderer may be unavailable; the software one is tried before giving up.
    if (!r->m_renderer) r->m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r->m_renderer) {
    error = std::string("cannot create the renderer: ") + SDL_GetError();
    return nullptr;
  }
  if (window) {
    // A window's back buffer is not guaranteed to keep its contents after a present. The canvas
    // does keep them, which is what lets EndFrame redraw only the changed rectangles.
    r->m_canvas =
        SDL_CreateTexture(r->m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!r->m_canvas) {
      error = std::string("cannot create the canvas texture: ") + SDL_GetError();
      return nullptr;
    }
  }
  SDL_SetRenderDrawBlendMode(r->m_renderer, SDL_BLENDMODE_BLEND);
  return r;
}

// The order matters: the canvas goes before the renderer that made it, and the surface last
// because the software renderer draws into it.
SdlRenderer::~SdlRenderer() {
  for (auto& [key, font] : m_fonts) TTF_CloseFont(font);
  // From here on, textures still held elsewhere find their token expired and no longer call back
  // into this object.
  m_alive.reset();
  for (SDL_Texture* t : m_releaseAfterFrame) DestroyTexture(t);
  if (m_canvas) SDL_DestroyTexture(m_canvas);
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_surface) SDL_FreeSurface(m_surface);
}

// Nothing is drawn yet. Clips left over from the last frame are dropped, so an unmatched PushClip
// cannot reach into this one.
void SdlRenderer::BeginFrame(Color clear) {
  m_clips.clear();
  m_frame.Clear();
  // Alpha is always 255 here while m_lastClear starts with alpha 0, so the first EndFrame sees a
  // changed clear colour and draws everything.
  m_clear = SDL_Color{Channel(clear.r), Channel(clear.g), Channel(clear.b), 255};
  m_recording = true;
}

void SdlRenderer::OutputSize(int& w, int& h) const {
  w = m_width;
  h = m_height;
  if (!m_window) return;
  // The renderer's output size is the target texture's while the canvas is
  // the target, so ask the window for its drawable size instead.
  SDL_GetWindowSizeInPixels(m_window, &w, &h);
}

// Where the canvas lands in the window, in drawable pixels; headless, the output size is the
// logical size itself.
SDL_Rect SdlRenderer::Letterbox() const {
  int ow = 0, oh = 0;
  OutputSize(ow, oh);
  const PixelBox box = LetterboxIn(ow, oh, m_width, m_height);
  return {box.x, box.y, box.w, box.h};
}

// Window coordinates and drawable pixels can differ on high-density displays, so both sizes are
// passed on: the point arrives in the former, the letterbox is laid out in the latter.
Vector2 SdlRenderer::WindowToLogical(int x, int y) const {
  int ww = m_width, wh = m_height, ow = m_width, oh = m_height;
  if (m_window) {
    SDL_GetWindowSize(m_window, &ww, &wh);
    OutputSize(ow, oh);
  }
  return WindowPointToLogical(static_cast<float>(x), static_cast<float>(y), ww, wh, ow, oh, m_width, m_height);
}

void SdlRenderer::Invalidate() {
  m_full = true;
  m_needPresent = true;
}

// Commands keep the bare SDL_Texture pointer until Replay uses it, so destroying the texture while
// recording would leave them dangling. Outside a recording it goes at once.
void SdlRenderer::ReleaseTexture(SDL_Texture* texture) {
  if (m_recording)
    m_releaseAfterFrame.push_back(texture);
  else
    DestroyTexture(texture);
}

void SdlRenderer::DestroyTexture(SDL_Texture* texture) {
  // The copies are keyed by address, and SDL may give a later texture the same one. An entry left
  // behind would then supply the wrong pixels.
  m_softImages.erase(texture);
  SDL_DestroyTexture(texture);
}

// Does nothing in window mode. A null texture is accepted, so callers may call this before
// checking whether the texture was created. If the conversion fails the image has width 0 and is
// not kept, and draws of that texture go through SDL.
void SdlRenderer::KeepPixels(SDL_Texture* texture, SDL_Surface* surface) {
  if (!m_surface || !texture || !surface) return;
  SoftImage image = SoftImage::FromSurface(surface);
  if (image.width > 0) m_softImages[texture] = std::move(image);
}

void SdlRenderer::KeepRgba(SDL_Texture* texture, int width, int height, const std::uint8_t* rgba) {
  if (!m_surface || !texture) return;
  SoftImage image;
  image.width = width;
  image.height = height;
  // Update writes into argb by index and does not grow it, so it must have its full size first.
  image.argb.assign(static_cast<std::size_t>(width) * height, 0);
  image.Update(0, 0, width, height, rgba, width * 4);
  m_softImages[texture] = std::move(image);
}

// The pointer leads into the map and holds until that texture's entry is erased.
const SoftImage* SdlRenderer::KeptPixels(SDL_Texture* texture) const {
  if (!m_surface || !texture) return nullptr;
  const auto it = m_softImages.find(texture);
  return it == m_softImages.end() ? nullptr : &it->second;
}

// Remembers the clip last set and skips the SDL call when it is the same. This works only while
// m_clipOn agrees with SDL, so code that resets the clip directly must clear m_clipOn too, as
// Replay does.
void SdlRenderer::SetClip(const PixelRect* clip) {
  if (!clip) {
    if (m_clipOn) SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipOn = false;
    return;
  }
  if (m_clipOn && clip->x0 == m_clipNow.x0 && clip->y0 == m_clipNow.y0 && clip->x1 == m_clipNow.x1 &&
      clip->y1 == m_clipNow.y1)
    return;
  const SDL_Rect r = clip->ToSdl();
  SDL_RenderSetClipRect(m_renderer, &r);
  m_clipOn = true;
  m_clipNow = *clip;
}

namespace {
// Side in pixels of the squares that a turned picture's clip is cut into. A clip of at most 32 *
// 32 = 1024 pixels is left whole; one 100 pixels wide is cut into columns of 32, 32, 32 and 4.
constexpr int kPiece = 32;
}  // namespace

// First finds out, per rectangle, which draws can be skipped and clears where needed, then goes
// through the commands in order. Each is drawn by hand or by SDL, and cut to the region where its
// flags allow.
void SdlRenderer::Replay(const std::vector<PixelRect>* region) {
  SDL_RenderSetClipRect(m_renderer, nullptr);
  m_clipOn = false;
  SDL_SetRenderDrawColor(m_renderer, m_clear.r, m_clear.g, m_clear.b, 255);
  const auto& commands = m_frame.Commands();
  const PixelRect screen{0, 0, m_width, m_height};
  // Per rectangle, the last draw that paints all of it opaque: nothing
  // before it shows there, so neither the clear nor those draws are needed.
  m_firstShown.assign(region ? region->size() : 0, 0);
  if (!region) {
    SDL_RenderClear(m_renderer);
  } else {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    for (std::size_t k = 0; k < region->size(); ++k) {
      const PixelRect& r = (*region)[k];
      // Searched from the end, so the first hit is the topmost cover. If commands 4 and 7 both
      // cover the rectangle, the result is 7 and commands 0 to 6 are skipped there.
      for (std::size_t i = commands.size(); i-- > 0;) {
        if (commands[i].covers.Contains(r) && !r.Empty() && !commands[i].covers.Empty()) {
          m_firstShown[k] = i;
          break;
        }
      }
      // Zero stands both for no cover and for command 0 being the cover. In the second case the
      // clear is superfluous but harmless, as command 0 paints over it.
      if (m_firstShown[k] > 0) continue;
      const SDL_Rect box = r.ToSdl();
      SDL_RenderFillRect(m_renderer, &box);
    }
  }
  // Draw by draw, so every pixel sees the draws in their order: a clip-safe
  // draw once per rectangle of the region it meets, a stretched one whole
  // (the region holds all of it).
  for (std::size_t index = 0; index < commands.size(); ++index) {
    const DrawList::Command& c = commands[index];
    if (c.bounds.Empty()) continue;
    // Blended draws of one tint on the headless target are drawn by hand:
    // pictures turned or upright, and translucent rectangles.
    const SoftImage* soft = c.texture && c.blend == SDL_BLENDMODE_BLEND ? KeptPixels(c.texture) : nullptr;
    // In window mode m_surface is null and KeptPixels returns null, so both hand-drawn cases are
    // ruled out there.
    const bool softFill = m_surface && !c.texture && c.blend == SDL_BLENDMODE_BLEND && c.allUpright;
    const bool byHand = (soft && (c.trianglesSeparable || c.allUpright)) || softFill;
    // The hand-written rasteriser takes its tint from the first vertex alone. Draws whose vertices
    // differ in colour fail this test and go on to SDL below.
    if (byHand && SoftTriangles::Supports(m_frame.Vertices(c), c.vertexCount)) {
      // Every rectangle it is to be drawn in, at once.
      m_softClips.clear();
      if (!region) {
        m_softClips.push_back(c.clipped ? c.clip : screen);
      } else {
        for (std::size_t k = 0; k < region->size(); ++k) {
          const PixelRect& r = (*region)[k];
          // The rectangle is left out when a later opaque draw hides this one there, or when the
          // draw does not reach it.
          if (index < m_firstShown[k] || !r.Intersects(c.bounds)) continue;
          const PixelRect clip = c.clipped ? c.clip.Intersected(r) : r;
          if (!clip.Empty()) m_softClips.push_back(clip);
        }
      }
      if (m_softClips.empty()) continue;
      SDL_RenderFlush(m_renderer);  // what the renderer has queued goes first
      if (c.trianglesSeparable)
        SoftTriangles::Draw(m_surface, m_softClips, *soft, m_frame.Vertices(c), c.vertexCount, m_frame.Indices(c),
                            c.indexCount);
      else
        SoftTriangles::DrawUpright(m_surface, m_softClips, soft, m_frame.Vertices(c), c.vertexCount,
                                   m_frame.Indices(c), c.indexCount);
      continue;
    }
    // Sends the command to SDL under one clip, or with no clip for null. When the command can be
    // split, only the triangles near the clip are sent. Vertices stay as they are; only the index
    // list is shortened.
    auto draw = [&](const PixelRect* clip) {
      const int* indices = m_frame.Indices(c);
      int count = c.indexCount;
      if (clip && c.trianglesSeparable) {
        // Only the triangles that reach into the clip.
        const SDL_Vertex* v = m_frame.Vertices(c);
        // One pixel of slack on every side: a triangle just outside may be kept for nothing, since
        // the SDL clip still cuts it, but one that touches the edge is not lost to rounding.
        const float x0 = static_cast<float>(clip->x0) - 1.0f, y0 = static_cast<float>(clip->y0) - 1.0f;
        const float x1 = static_cast<float>(clip->x1) + 1.0f, y1 = static_cast<float>(clip->y1) + 1.0f;
        m_pairIndices.clear();
        for (int t = 0; t + 3 <= c.indexCount; t += 3) {
          if (DrawList::TriangleTouchesBox(v[indices[t]].position, v[indices[t + 1]].position,
                                           v[indices[t + 2]].position, x0, y0, x1, y1))
            m_pairIndices.insert(m_pairIndices.end(), indices + t, indices + t + 3);
        }
        if (m_pairIndices.empty()) return;
        indices = m_pairIndices.data();
        count = static_cast<int>(m_pairIndices.size());
      } else if (clip && c.pairsSeparable) {
        // Only the pairs of triangles that reach into the clip.
        const SDL_Vertex* v = m_frame.Vertices(c);
        m_pairIndices.clear();
        // Six indices make one pair of triangles, kept or dropped together by their common
        // bounding box. An incomplete group at the end is ignored.
        for (int t = 0; t + 6 <= c.indexCount; t += 6) {
          float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
          for (int k = 0; k < 6; ++k) {
            const SDL_FPoint& p = v[indices[t + k]].position;
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
          }
          // With a clip ending at x1 = 39, a pair starting at 40 is kept (39 > 39 is false) and
          // one starting at 41 is dropped (40 > 39).
          if (x1 + 1.0f < static_cast<float>(clip->x0) || x0 - 1.0f > static_cast<float>(clip->x1) ||
              y1 + 1.0f < static_cast<float>(clip->y0) || y0 - 1.0f > static_cast<float>(clip->y1))
            continue;
          m_pairIndices.insert(m_pairIndices.end(), indices + t, indices + t + 6);
        }
        if (m_pairIndices.empty()) return;
        indices = m_pairIndices.data();
        count = static_cast<int>(m_pairIndices.size());
      }
      SetClip(clip);
      SDL_SetRenderDrawBlendMode(m_renderer, c.blend);
      SDL_RenderGeometry(m_renderer, c.texture, m_frame.Vertices(c), c.vertexCount, indices, count);
    };
    if (!region) {
      draw(c.clipped ? &c.clip : nullptr);
      continue;
    }
    // Drawn once however many rectangles it meets, because blending it a second time would change
    // the result. Where a later opaque draw covers a rectangle, that draw still comes after and
    // hides it.
    if (!c.clipSafe) {
      if (std::any_of(region->begin(), region->end(), [&c](const PixelRect& r) { return r.Intersects(c.bounds); }))
        draw(c.clipped ? &c.clip : nullptr);
      continue;
    }
    for (std::size_t k = 0; k < region->size(); ++k) {
      const PixelRect& r = (*region)[k];
      if (index < m_firstShown[k] || !r.Intersects(c.bounds)) continue;
      const PixelRect clip = c.clipped ? c.clip.Intersected(r) : r;
      if (clip.Empty()) continue;
      const PixelRect inside = c.covers.Intersected(clip);
      if (!inside.Empty()) {
        // Inside its opaque part the draw is one colour over everything: a
        // plain fill there, the draw itself only on the strips around it.
        const SDL_Vertex& v = m_frame.Vertices(c)[0];
        // The fill obeys the clip too, and the one left from an earlier draw could cut it off.
        SetClip(&inside);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, v.color.r, v.color.g, v.color.b, v.color.a);
        const SDL_Rect box = inside.ToSdl();
        SDL_RenderFillRect(m_renderer, &box);
        // For a clip of 0,0 to 100,100 and an inside of 20,30 to 80,70 these are the rows 0 to 30
        // and 70 to 100 at full width, then for rows 30 to 70 the columns 0 to 20 and 80 to 100.
        // They do not overlap, so no pixel is blended twice. Where the inside reaches the clip's
        // edge, a strip is empty and skipped.
        const PixelRect strips[4] = {{clip.x0, clip.y0, clip.x1, inside.y0},
                                     {clip.x0, inside.y1, clip.x1, clip.y1},
                                     {clip.x0, inside.y0, inside.x0, inside.y1},
                                     {inside.x1, inside.y0, clip.x1, inside.y1}};
        for (const PixelRect& strip : strips)
          if (!strip.Empty()) draw(&strip);
        continue;
      }
      if (!c.trianglesSeparable || clip.Area() <= kPiece * kPiece) {
        draw(&clip);
        continue;
      }
      // Turned pictures are drawn by a rasteriser that walks each triangle's
      // whole bounding box inside the clip: in smaller pieces it walks less.
      for (int y = clip.y0; y < clip.y1; y += kPiece) {
        for (int x = clip.x0; x < clip.x1; x += kPiece) {
          // Pieces at the right and bottom are trimmed to the clip. The pieces are disjoint, so
          // each pixel is still blended once.
          const PixelRect piece = PixelRect{x, y, x + kPiece, y + kPiece}.Intersected(clip);
          if (!piece.Empty()) draw(&piece);
        }
      }
    }
  }
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(m_renderer, nullptr);
  m_clipOn = false;
}

void SdlRenderer::EndFrame() {
  m_recording = false;
  // Replay draws into whatever target is set, which in window mode has to be the canvas.
  if (m_canvas) SDL_SetRenderTarget(m_renderer, m_canvas);
  // The clear colour can show anywhere, and the comparison of draw lists is not given it, so a
  // change forces a whole redraw.
  const bool clearChanged = m_clear.r != m_lastClear.r || m_clear.g != m_lastClear.g ||
                            m_clear.b != m_lastClear.b || m_clear.a != m_lastClear.a;
  if (m_full || !m_redrawChangesOnly || clearChanged) {
    Replay(nullptr);
    m_frameChanged = true;
  } else {
    const std::vector<PixelRect> dirty = DrawList::Changes(m_last, m_frame, m_width, m_height);
    m_frameChanged = !dirty.empty();
    if (m_frameChanged) Replay(&dirty);
  }
  m_full = false;
  m_lastClear = m_clear;
  // The frame just drawn becomes the one to compare with next time; the older list is emptied by
  // the next BeginFrame.
  std::swap(m_last, m_frame);
  // Only now has Replay finished with the pointers in the recorded commands.
  for (SDL_Texture* t : m_releaseAfterFrame) DestroyTexture(t);
  m_releaseAfterFrame.clear();
  if (!m_window || !(m_frameChanged || m_needPresent)) return;  // headless: the surface holds the frame
  m_needPresent = false;
  SDL_SetRenderTarget(m_renderer, nullptr);
  // Black for the bars that the letterbox leaves beside the canvas.
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
  SDL_RenderClear(m_renderer);
  const SDL_Rect box = Letterbox();
  SDL_RenderCopy(m_renderer, m_canvas, nullptr, &box);
  SDL_RenderPresent(m_renderer);
  SDL_SetRenderTarget(m_renderer, m_canvas);  // screenshots read the canvas
}

// Converts the vertices to SDL's format and adds one command to the frame. Returns without
// recording when there is no geometry or the current clip is empty.
void SdlRenderer::DrawGeometry(const ITexture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) {
  if (vertices.empty() || indices.empty()) return;
  if (!m_clips.empty() && (m_clips.back().width <= 0 || m_clips.back().height <= 0)) return;
  m_sdlVertices.resize(vertices.size());
  bool opaque = true;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    m_sdlVertices[i] =
        SDL_Vertex{{v.position.x, v.position.y},
                   {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
                   {v.uv.x, v.uv.y}};
    // Judged after rounding to 8 bits: an alpha of 0.999 becomes 254.745, then 255, and counts as
    // opaque.
    opaque = opaque && m_sdlVertices[i].color.a == 255;
  }
  // The cast is unchecked, so the texture must be one made by this renderer class.
  const auto* sdlTexture = static_cast<const SdlTexture*>(texture);
  SDL_Texture* t = sdlTexture ? sdlTexture->Get() : nullptr;
  // Opaque plain colour replaces what is below: blending it would give the
  // same pixels at several times the cost in the software renderer.
  const bool replace = opaque && t == nullptr;
  PixelRect clip;
  const bool clipped = !m_clips.empty();
  if (clipped) {
    const Rect& c = m_clips.back();
    const int x = static_cast<int>(std::floor(c.x)), y = static_cast<int>(std::floor(c.y));
    clip = {x, y, x + static_cast<int>(std::ceil(c.width)), y + static_cast<int>(std::ceil(c.height))};
    if (clip.Empty()) return;
  }
  // Id 0 stands for no texture; real ids start at 1.
  m_frame.Add(&m_last, sdlTexture ? sdlTexture->Id() : 0, t, sdlTexture ? sdlTexture->Width() : 0,
              sdlTexture ? sdlTexture->Height() : 0, m_sdlVertices.data(), static_cast<int>(m_sdlVertices.size()),
              indices.data(), static_cast<int>(indices.size()), clipped, clip,
              replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, PixelRect{0, 0, m_width, m_height});
}

void SdlRenderer::PushClip(const Rect& screenRect) {
  // Each entry is already narrowed by those below it, so the top one alone is the clip in force
  // and PopClip needs no recalculation.
  m_clips.push_back(m_clips.empty() ? screenRect : m_clips.back().Intersect(screenRect));
}

void SdlRenderer::PopClip() {
  if (!m_clips.empty()) m_clips.pop_back();
}

// The returned object takes over the SDL texture, under an id of its own.
std::shared_ptr<ITexture> SdlRenderer::Wrap(SDL_Texture* texture, int w, int h) {
  return std::make_shared<SdlTexture>(this, texture, w, h, m_nextTextureId++, m_alive);
}

std::shared_ptr<ITexture> SdlRenderer::CreatePixelTexture(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!texture) {
    wslog::Error("[SdlRenderer] cannot create a pixel texture: ", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // SDL does not define what a new texture holds. Zeros make it fully transparent until
  // UpdatePixels fills it.
  std::vector<std::uint8_t> clear(static_cast<std::size_t>(width) * height * 4, 0);
  SDL_UpdateTexture(texture, nullptr, clear.data(), width * 4);
  KeepRgba(texture, width, height, clear.data());
  return Wrap(texture, width, height);
}

// rgba points at the first pixel of the given rectangle, not of the whole texture, with pitch
// bytes from row to row. An empty rectangle counts as success and leaves the id alone.
bool SdlRenderer::UpdatePixels(ITexture& texture, const Rect& pixels, const std::uint8_t* rgba, int pitch) {
  const SDL_Rect r{static_cast<int>(pixels.x), static_cast<int>(pixels.y), static_cast<int>(pixels.width),
                   static_cast<int>(pixels.height)};
  if (r.w <= 0 || r.h <= 0) return true;
  auto& t = static_cast<SdlTexture&>(texture);
  // On failure neither the kept copy nor the id has been touched.
  if (SDL_UpdateTexture(t.Get(), &r, rgba, pitch) != 0) return false;
  // The headless copy must follow the texture, or draws done by hand would show the old pixels.
  if (auto it = m_softImages.find(t.Get()); it != m_softImages.end()) it->second.Update(r.x, r.y, r.w, r.h, rgba, pitch);
  t.Renew(m_nextTextureId++);
  return true;
}

std::shared_ptr<ITexture> SdlRenderer::LoadTexture(const std::string& file, int rasterWidth,
                                                   int rasterHeight) {
  SDL_Surface* surface = nullptr;
  // A vector picture is rasterised at the size asked for; with one side 0, SDL_image derives it
  // from the other by the picture's proportions. Other files, and SVGs with no size given, load at
  // their own size.
  if (EndsWith(file, ".svg") && (rasterWidth > 0 || rasterHeight > 0)) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (rw) {
      surface = IMG_LoadSizedSVG_RW(rw, rasterWidth, rasterHeight);
      SDL_RWclose(rw);
    }
  } else {
    surface = IMG_Load(file.c_str());
  }
  if (!surface) {
    wslog::Warning("[SdlRenderer] Cannot load picture ", file, ": ", IMG_GetError());
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
  // The size and the kept pixels both come from the surface, so they are taken before it is freed.
  const int w = surface->w, h = surface->h;
  KeepPixels(texture, surface);
  SDL_FreeSurface(surface);
  if (!texture) {
    wslog::Warning("[SdlRenderer] Cannot make a texture of ", file, ": ", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return Wrap(texture, w, h);
}

// Opens each pair of file and size once and keeps it until the destructor closes it; callers must
// not close the font. Returns null if it cannot be opened.
TTF_Font* SdlRenderer::Font(const std::string& file, int size) {
  auto key = std::make_pair(file, size);
  if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(file.c_str(), size);
  if (!font) {
    // Failures are noted by file alone, so the warning appears once whatever sizes are asked for,
    // while opening is still tried again on every call.
    if (!m_failedFonts[file]) wslog::Warning("[SdlRenderer] Cannot open font ", file, ": ", TTF_GetError());
    m_failedFonts[file] = true;
    return nullptr;
  }
  m_fonts[key] = font;
  return font;
}

namespace {

// Fonts are shared between texts, so each text sets the direction and script
// it is shaped with (HarfBuzz joins Arabic letters and orders them right to left).
void PrepareShaping(TTF_Font* font, std::string_view utf8) {
  const bool rtl = DetectTextDirection(utf8) == TextDirection::RightToLeft;
  TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, ShapingScript(utf8));
}

}  // namespace

// The caller owns the returned surface and must free it. Null means empty text, no font, or a
// failed rendering.
SDL_Surface* SdlRenderer::RenderTextSurface(const TextRequest& request, std::string_view utf8) {
  if (utf8.empty()) return nullptr;
  TTF_Font* font = Font(request.fontFile, std::max(1, request.pixelSize));
  if (!font) return nullptr;
  PrepareShaping(font, utf8);
  // Alignment stays set on the shared font, so it is set for every text: 1 is centred, 2 right,
  // any other value left.
  TTF_SetFontWrappedAlign(font, request.align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                : request.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_LEFT);
  const std::string text = ForRightToLeftShaping(utf8);
  // Rendered in white, so the vertex colour alone decides the colour when it is drawn. A wrap
  // width of 0 breaks lines only at newlines.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(std::max(0, request.wrapWidth)));
  if (!s) wslog::Warning("[SdlRenderer] Cannot render text: ", TTF_GetError());
  return s;
}

std::shared_ptr<ITexture> SdlRenderer::RenderText(const TextRequest& request, std::string_view utf8) {
  SDL_Surface* s = RenderTextSurface(request, utf8);
  if (!s) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, s);
  const int w = s->w, h = s->h;
  KeepPixels(texture, s);
  SDL_FreeSurface(s);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return Wrap(texture, w, h);
}

// A single line is measured from the font without drawing it. Text that wraps or contains newlines
// is rendered and thrown away, so its size is that of the surface RenderText would use. Failures
// give 0 by 0.
Vector2 SdlRenderer::MeasureText(const TextRequest& request, std::string_view utf8) {
  if (utf8.empty()) return {0, 0};
  const bool singleLine = request.wrapWidth <= 0 && utf8.find('\n') == std::string_view::npos;
  if (singleLine) {
    TTF_Font* font = Font(request.fontFile, std::max(1, request.pixelSize));
    if (!font) return {0, 0};
    PrepareShaping(font, utf8);
    int w = 0, h = 0;
    // SDL_ttf needs a terminating zero, which a string_view does not promise.
    const std::string text(utf8);
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {0, 0};
    return {static_cast<float>(w), static_cast<float>(h)};
  }
  SDL_Surface* s = RenderTextSurface(request, utf8);
  if (!s) return {0, 0};
  const Vector2 size{static_cast<float>(s->w), static_cast<float>(s->h)};
  SDL_FreeSurface(s);
  return size;
}

// rgba must hold width * height * 4 bytes without padding between rows.
std::shared_ptr<ITexture> SdlRenderer::CreateTexture(int width, int height, const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture || SDL_UpdateTexture(texture, nullptr, rgba, width * 4) != 0) {
    wslog::Warning("[SdlRenderer] Cannot make a texture of ", width, "x", height, ": ", SDL_GetError());
    // No pixels have been kept for it yet, so it needs no DestroyTexture.
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Generated pictures (QR modules) stay sharp when scaled.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  KeepRgba(texture, width, height, rgba);
  return std::make_shared<SdlTexture>(this, texture, width, height, m_nextTextureId++, m_alive);
}

// Gives the picture at logical size, without the window's letterbox bars. Draws reach the target
// only in EndFrame, so a call while recording reads the last finished frame.
bool SdlRenderer::ReadPixels(std::vector<std::uint32_t>& argb) {
  argb.assign(static_cast<std::size_t>(m_width) * m_height, 0);
  if (m_canvas) SDL_SetRenderTarget(m_renderer, m_canvas);
  if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), m_width * 4) != 0) {
    wslog::Warning("[SdlRenderer] Cannot read the frame: ", SDL_GetError());
    return false;
  }
  return true;
}

bool SdlRenderer::SavePng(const std::string& path) {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return false;
  if (m_canvas) SDL_SetRenderTarget(m_renderer, m_canvas);
  // Rows are written with the surface's own pitch, which may be wider than m_width * 4.
  const int read =
      SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
  bool ok = read == 0;
  if (ok) {
    ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) wslog::Warning("[SdlRenderer] Cannot write ", path, ": ", IMG_GetError());
  } else {
    wslog::Warning("[SdlRenderer] Cannot read the frame: ", SDL_GetError());
  }
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine
