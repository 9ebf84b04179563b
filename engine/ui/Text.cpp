/*
 * Draws a UTF-8 label as one textured quad and keeps the rendered picture between draws. Setters
 * and ReadFields change the settings and drop the picture through Invalidate. Render makes a new
 * one when m_dirty is set, then places it in the rectangle by the anchor fractions and the
 * parent's world matrix. The picture is made in screen pixels for m_renderScale, so its size is
 * divided by that scale to get back to local units. PreferredSize measures without touching this
 * cache.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/RenderContext.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {

// True when the text has a character from the CJK blocks (or full-width forms).
bool HasCjk(std::string_view s) {
  // Decodes one UTF-8 sequence per turn: the lead byte gives the length and top bits, each
  // following byte adds six bits. E4 B8 AD gives 4, then 0x138, then 0x4E2D, which lies in the
  // first range. A byte that is no valid lead keeps cp 0 and len 1, so it is stepped over.
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::uint32_t cp = 0;
    int len = 1;
    if (c < 0x80)
      cp = c;
    else if ((c >> 5) == 0x6) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c >> 4) == 0xE) {
      cp = c & 0x0F;
      len = 3;
    } else if ((c >> 3) == 0x1E) {
      cp = c & 0x07;
      len = 4;
    }
    // A sequence cut off by the end of the text ends the scan, which keeps s[i + k] in range.
    if (i + len > s.size()) return false;
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    if ((cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
        (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000)
      return true;
    i += len;
  }
  return false;
}

}  // namespace

Text::Text() {
  raycastTarget = false;
}

// Setting the same text again returns early and keeps the picture, so a caller may do this every
// frame without a new render.
void Text::SetText(std::string text) {
  if (text == m_text) return;
  m_text = std::move(text);
  Invalidate();
}

void Text::SetFont(std::string font) {
  if (font == m_font) return;
  m_font = std::move(font);
  Invalidate();
}

void Text::SetFontSize(int size) {
  // Clamped before the comparison, so that 0 on a label already at size 1 counts as no change.
  size = std::max(1, size);
  if (size == m_fontSize) return;
  m_fontSize = size;
  Invalidate();
}

void Text::SetWrap(bool wrap) {
  if (wrap == m_wrap) return;
  m_wrap = wrap;
  Invalidate();
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
  m_bestFit = on;
  // Keeps 1 <= m_minSize <= m_maxSize, which the search in Render relies on. Arguments (40, 10)
  // give the range 10..10.
  m_minSize = std::max(1, std::min(minSize, maxSize));
  m_maxSize = std::max(m_minSize, maxSize);
  Invalidate();
}

Vector2 Text::PreferredSize() {
  Engine* engine = GetEngine();
  if (!engine || m_text.empty()) return {0, 0};
  TextRequest req;
  req.fontFile =
      HasCjk(m_text) ? engine->GetResources().CjkFontFile() : engine->GetResources().FontFile(m_font);
  req.pixelSize = m_fontSize;
  // A wrap width of 0 stands for no wrapping. The measure uses m_fontSize even with best fit on,
  // and local units rather than screen pixels.
  req.wrapWidth = m_wrap ? static_cast<int>(GetTransform().Size().x) : 0;
  return engine->Renderer().MeasureText(req, m_text);
}

void Text::ReadFields(const TemplateFields& fields) {
  Graphic::ReadFields(fields);
  // Current values serve as fallbacks, so a template changes just the fields it names. SetBestFit
  // has no test for equal values and would drop the picture each time, hence the Has checks before
  // it.
  SetText(fields.String("text", m_text));
  SetFont(fields.String("font", m_font));
  SetFontSize(fields.Int("fontSize", m_fontSize));
  m_alignment = ReadAnchor(fields, "alignment", m_alignment);
  SetWrap(fields.Bool("wrap", m_wrap));
  if (fields.Has("bestFit") || fields.Has("minSize") || fields.Has("maxSize"))
    SetBestFit(fields.Bool("bestFit", m_bestFit), fields.Int("minSize", m_minSize),
               fields.Int("maxSize", m_maxSize));
}

void Text::Render(RenderContext& ctx) {
  const Color c = DrawColor(ctx.Alpha());
  if (m_text.empty() || c.a <= 0.0f) return;
  const Rect r = GetTransform().LocalRect();
  // Under an upright, evenly scaled parent the text is drawn at its size on
  // the screen: sharp, and copied pixel for pixel instead of stretched. While
  // the scale moves (a popup growing) the last picture is stretched; it is
  // drawn again once the scale has held still for a draw.
  const Matrix2D& m = ctx.world;
  // No rotation or skew, no mirroring, and both axes scaled alike within a relative tolerance.
  // Other transforms use scale 1 and the branch that maps each corner.
  const bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0.0f && m.d > 0.0f &&
                       std::fabs(m.a - m.d) <= 1e-4f * m.a;
  const float scale = upright ? m.a : 1.0f;
  if (std::fabs(scale - m_renderScale) > 1e-4f * scale) {
    // Going from 1 to 1.2, the first draw at 1.2 just records m_seenScale and stretches the old
    // picture; the second finds the scale unchanged and renders anew. Without a picture there is
    // nothing to stretch, so the scale is taken at once.
    if (!m_texture || std::fabs(scale - m_seenScale) <= 1e-4f * scale) {
      m_renderScale = scale;
      m_dirty = true;
    }
    m_seenScale = scale;
  }
  const bool sizeMatters = m_wrap || m_bestFit;
  // Without wrapping or best fit the rectangle affects just the position, so resizing it needs no
  // new picture.
  if (sizeMatters && (r.width != m_renderedWidth || r.height != m_renderedHeight)) m_dirty = true;
  if (m_dirty) {
    m_dirty = false;
    m_renderedWidth = r.width;
    m_renderedHeight = r.height;
    const float k = m_renderScale;
    // Font sizes are kept in local units and turned into screen pixels here, at least 1: size 28
    // at scale 1.5 becomes 42.
    auto pixels = [k](int size) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * k))); };
    TextRequest req;
    req.fontFile = HasCjk(m_text) ? ctx.GetResources().CjkFontFile() : ctx.GetResources().FontFile(m_font);
    req.wrapWidth = m_wrap ? std::max(1, static_cast<int>(r.width * k)) : 0;
    const Vector2 f = AnchorFractions(m_alignment);
    req.align = f.x < 0.25f ? 0 : (f.x > 0.75f ? 2 : 1);
    req.pixelSize = pixels(m_fontSize);
    int size = m_fontSize;
    if (m_bestFit) {
      // The largest size that fits (binary search; text size grows with font size).
      int lo = m_minSize, hi = m_maxSize, best = m_minSize;
      // With 10..40 the first try is 25; if it fits, the search goes on in 26..40, otherwise in
      // 10..24. best starts at m_minSize, so text that fits at no size is drawn at the smallest.
      while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        req.pixelSize = pixels(mid);
        const Vector2 s = ctx.Renderer().MeasureText(req, m_text);
        // Measured pixels are compared with the rectangle in pixels, with half a pixel of slack
        // for rounding.
        if (s.x <= r.width * k + 0.5f && s.y <= r.height * k + 0.5f) {
          best = mid;
          lo = mid + 1;
        } else {
          hi = mid - 1;
        }
      }
      size = best;
      req.pixelSize = pixels(best);
    }
    m_renderedSize = size;
    m_texture = ctx.Renderer().RenderText(req, m_text);
  }
  // m_dirty is already cleared, so a render that gave no picture is not repeated on each draw but
  // waits until something sets the flag again.
  if (!m_texture) return;
  const float tw = static_cast<float>(m_texture->Width());
  const float th = static_cast<float>(m_texture->Height());
  // The picture's size in local units.
  const float w = tw / m_renderScale;
  const float h = th / m_renderScale;
  const Vector2 f = AnchorFractions(m_alignment);
  ctx.vertices.clear();
  ctx.indices.clear();
  if (upright) {
    // Local space is y-up; f.y = 0 is the top. The top-left corner on whole
    // screen pixels, the picture at its own size (or stretched by how far the
    // scale has moved since it was drawn).
    const Vector2 corner =
        ctx.ToScreen({r.x + (r.width - w) * f.x, r.YMax() - (r.height - h) * f.y});
    // A corner between two pixels would blur the picture when it is sampled, so it is rounded
    // after the change to screen space.
    const Vector2 p0{std::round(corner.x), std::round(corner.y)};
    const float stretch = scale / m_renderScale;
    const Vector2 p2{p0.x + (stretch == 1.0f ? tw : tw * stretch), p0.y + (stretch == 1.0f ? th : th * stretch)};
    ctx.vertices.push_back({p0, c, {0, 0}});
    ctx.vertices.push_back({{p2.x, p0.y}, c, {1, 0}});
    ctx.vertices.push_back({p2, c, {1, 1}});
    ctx.vertices.push_back({{p0.x, p2.y}, c, {0, 1}});
  } else {
    // The free space is shared out by the fractions: width 200, picture 80 and f.x 0.5 leave 60 on
    // the left. Rounding is in local units here, as the corners are transformed one by one
    // afterwards.
    const float x = std::round(r.x + (r.width - w) * f.x);
    const float top = std::round(r.YMax() - (r.height - h) * f.y);
    ctx.vertices.push_back({ctx.ToScreen({x, top}), c, {0, 0}});
    ctx.vertices.push_back({ctx.ToScreen({x + w, top}), c, {1, 0}});
    ctx.vertices.push_back({ctx.ToScreen({x + w, top - h}), c, {1, 1}});
    ctx.vertices.push_back({ctx.ToScreen({x, top - h}), c, {0, 1}});
  }
  // Two triangles sharing the diagonal from top left to bottom right.
  for (int i : {0, 1, 2, 0, 2, 3}) ctx.indices.push_back(i);
  ctx.Renderer().DrawGeometry(m_texture.get(), ctx.vertices, ctx.indices);
}

}  // namespace engine
