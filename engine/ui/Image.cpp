/*
 * Draws a rectangle as a picture or plain colour in one of four ways: whole, nine-sliced, partly
 * filled or with rounded corners. Render works out the colour and the rectangle, gets the texture
 * through EnsureTexture, and lets the helpers append vertices and indices to the context's shared
 * buffers, which go out in one DrawGeometry call. Rounded rectangles take their own path and are
 * drawn from geometry kept in the image. A sprite path is loaded on first need, while a texture
 * given by SetTexture is used as it is.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RoundedRectSpans.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"

namespace engine {

namespace {

// SVGs are rasterised at a width bucket near the drawn size (PNG ignores it).
int RasterBucket(float width) {
  // Doubles from 64 up to 2048, so a width of 300 gives 512 and anything above 2048 stays there.
  // Nearby sizes thus ask for the same raster.
  int bucket = 64;
  while (bucket < width && bucket < 2048) bucket *= 2;
  return bucket;
}

void AddQuad(RenderContext& ctx, const Rect& r, const Rect& uv, const Color& color) {
  // Indices count from the vertices already in the buffer, which lets several quads, such as the
  // nine slices, share one draw.
  const int base = static_cast<int>(ctx.vertices.size());
  // Local space is y-up: r.y is the bottom edge; uv v=0 is the top of the picture.
  ctx.vertices.push_back({ctx.ToScreen({r.x, r.YMax()}), color, {uv.x, uv.y}});
  ctx.vertices.push_back({ctx.ToScreen({r.XMax(), r.YMax()}), color, {uv.XMax(), uv.y}});
  ctx.vertices.push_back({ctx.ToScreen({r.XMax(), r.y}), color, {uv.XMax(), uv.YMax()}});
  ctx.vertices.push_back({ctx.ToScreen({r.x, r.y}), color, {uv.x, uv.YMax()}});
  for (int i : {0, 1, 2, 0, 2, 3}) ctx.indices.push_back(base + i);
}

// A quad given by its screen corners: p at the picture's top left (uv.x, uv.y).
void AddScreenQuad(RenderContext& ctx, Vector2 p, Vector2 q, const Rect& uv, const Color& color) {
  const int base = static_cast<int>(ctx.vertices.size());
  ctx.vertices.push_back({{p.x, p.y}, color, {uv.x, uv.y}});
  ctx.vertices.push_back({{q.x, p.y}, color, {uv.XMax(), uv.y}});
  ctx.vertices.push_back({{q.x, q.y}, color, {uv.XMax(), uv.YMax()}});
  ctx.vertices.push_back({{p.x, q.y}, color, {uv.x, uv.YMax()}});
  for (int i : {0, 1, 2, 0, 2, 3}) ctx.indices.push_back(base + i);
}

// A rounded rectangle as a fan around its centre.
void AddRoundedRect(RenderContext& ctx, const Rect& r, float radius, const Color& color) {
  // At most half the shorter side, so opposite corners cannot overlap: a 100 by 40 rectangle with
  // radius 30 gets 20.
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  if (radius < 0.5f) {
    AddQuad(ctx, r, {0, 0, 1, 1}, color);
    return;
  }
  const Matrix2D& m = ctx.world;
  // With b and c near zero the transform only scales and moves, so the edges stay parallel to the
  // screen's.
  if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) {
    // Square on the screen: whole-pixel row runs, which the renderer fills as
    // plain rectangles.
    const Vector2 p = ctx.ToScreen({r.x, r.y});
    const Vector2 q = ctx.ToScreen({r.XMax(), r.YMax()});
    // A flipped axis or a negative scale can swap the two corners, so the rectangle is rebuilt
    // from minimum and distance.
    const Rect screen{std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(q.x - p.x), std::fabs(q.y - p.y)};
    RoundedRectSpans::Append(screen, radius * std::fabs(m.a), radius * std::fabs(m.d), color, 0.0f,
                             ctx.canvasHeight, ctx.vertices, ctx.indices);
    return;
  }
  // Steps per quarter circle: radius 10 gives 5, and the limits keep small corners round and large
  // ones cheap.
  const int segments = std::clamp(static_cast<int>(radius / 2.0f), 4, 16);
  const int centre = static_cast<int>(ctx.vertices.size());
  ctx.vertices.push_back({ctx.ToScreen(r.Center()), color, {0.5f, 0.5f}});
  // Centres of the corner arcs, counter-clockwise from the top right. The order must match the
  // angles below, where corner k covers the quarter turn that starts at k times 90 degrees.
  const Vector2 corners[4] = {{r.XMax() - radius, r.YMax() - radius},
                              {r.x + radius, r.YMax() - radius},
                              {r.x + radius, r.y + radius},
                              {r.XMax() - radius, r.y + radius}};
  const float pi = std::numbers::pi_v<float>;
  for (int k = 0; k < 4; ++k) {
    for (int s = 0; s <= segments; ++s) {
      // Corner 1 starts at 90 degrees, straight above the top left centre, which is where the top
      // edge ends.
      const float a = (k * 0.5f + 0.5f * s / segments) * pi;
      const Vector2 p{corners[k].x + std::cos(a) * radius, corners[k].y + std::sin(a) * radius};
      ctx.vertices.push_back({ctx.ToScreen(p), color, {0, 0}});
    }
  }
  // Four arcs of segments + 1 points, 24 for 5 segments. The straight edges need no points of
  // their own: they are the jumps from one arc to the next, and the modulo closes the last one.
  const int ring = static_cast<int>(ctx.vertices.size()) - centre - 1;
  for (int i = 0; i < ring; ++i) {
    ctx.indices.push_back(centre);
    ctx.indices.push_back(centre + 1 + i);
    ctx.indices.push_back(centre + 1 + (i + 1) % ring);
  }
}

// Builds a pie slice as a fan from the centre whose outer points lie on the rectangle's border, so
// the picture is uncovered by angle without being distorted.
void AddRadial(RenderContext& ctx, const Rect& r, float amount, bool clockwise, const Color& color) {
  // A quarter fill takes 16 steps and a full one 64; two is the least for a tiny amount.
  const int steps = std::max(2, static_cast<int>(64 * amount));
  const Vector2 c = r.Center();
  const int centre = static_cast<int>(ctx.vertices.size());
  // Divides by the sides, which Render has already checked to be above zero. The v axis is flipped
  // because local y points up.
  auto uvOf = [&r](Vector2 p) { return Vector2{(p.x - r.x) / r.width, 1.0f - (p.y - r.y) / r.height}; };
  ctx.vertices.push_back({ctx.ToScreen(c), color, uvOf(c)});
  const float total = amount * 2.0f * std::numbers::pi_v<float>;
  for (int i = 0; i <= steps; ++i) {
    const float t = total * i / steps;
    // Angles grow counter-clockwise with y up, so clockwise filling subtracts.
    const float a = std::numbers::pi_v<float> / 2.0f + (clockwise ? -t : t);  // from the top
    // Project the direction onto the rectangle's border.
    const float dx = std::cos(a), dy = std::sin(a);
    // Distance along the ray to the left or right side, and next to the top or bottom; the smaller
    // one is hit first. Straight up in a 100 by 50 rectangle the first is the huge stand-off value
    // and the second 25, giving the middle of the top edge.
    const float sx = std::fabs(dx) > 1e-6f ? (r.width * 0.5f) / std::fabs(dx) : 1e9f;
    const float sy = std::fabs(dy) > 1e-6f ? (r.height * 0.5f) / std::fabs(dy) : 1e9f;
    const float s = std::min(sx, sy);
    const Vector2 p{c.x + dx * s, c.y + dy * s};
    ctx.vertices.push_back({ctx.ToScreen(p), color, uvOf(p)});
  }
  // There is one more border point than there are triangles, so the fan stays open; at a full turn
  // the last point meets the first.
  for (int i = 0; i < steps; ++i) {
    ctx.indices.push_back(centre);
    ctx.indices.push_back(centre + 1 + i);
    ctx.indices.push_back(centre + 2 + i);
  }
}

}  // namespace

void Image::SetSprite(std::string path) {
  // Setting the same path again keeps the loaded texture and does not repeat a failed load.
  if (path == m_sprite) return;
  m_sprite = std::move(path);
  m_texture.reset();
  m_loadTried = false;
}

void Image::SetTexture(std::shared_ptr<ITexture> texture) {
  // The empty path sends Render to its branch for pictures made in code, and the flag below keeps
  // EnsureTexture from loading over this one.
  m_sprite.clear();
  m_texture = std::move(texture);
  m_loadTried = true;
}

void Image::EnsureTexture() {
  if (m_loadTried || m_sprite.empty()) return;
  Engine* engine = GetEngine();
  if (!engine) return;
  // Set only once an engine is there, so a call made too early can be repeated, but before the
  // load, so a missing file is not asked for on every draw. The raster width is picked at this
  // moment and does not follow later changes of size.
  m_loadTried = true;
  m_texture = engine->GetResources().LoadTexture(m_sprite, RasterBucket(GetTransform().Size().x), 0);
}

Vector2 Image::SpriteSize() {
  EnsureTexture();
  if (!m_texture) return {0, 0};
  return {static_cast<float>(m_texture->Width()), static_cast<float>(m_texture->Height())};
}

void Image::SetNativeSize() {
  const Vector2 s = SpriteSize();
  // Without a loaded picture the size is 0 by 0, and the rectangle is left as it was.
  if (s.x > 0 && s.y > 0) GetTransform().SetSize(s);
}

void Image::ReadFields(const TemplateFields& fields) {
  Graphic::ReadFields(fields);
  // With no sprite field this passes the current path back, which SetSprite ignores, so a texture
  // set in code stays.
  SetSprite(fields.String("sprite", m_sprite));
  const std::string t = fields.String("imageType", "");
  // A missing field reads as empty and keeps the type without a warning; an unknown name keeps it
  // with one.
  if (t == "Simple")
    type = Type::Simple;
  else if (t == "Sliced")
    type = Type::Sliced;
  else if (t == "Filled")
    type = Type::Filled;
  else if (t == "RoundedRect")
    type = Type::RoundedRect;
  else if (!t.empty())
    fields.Warn("imageType", "is not Simple, Sliced, Filled or RoundedRect");
  const std::string m = fields.String("fillMethod", "");
  if (m == "Horizontal")
    fillMethod = FillMethod::Horizontal;
  else if (m == "Vertical")
    fillMethod = FillMethod::Vertical;
  else if (m == "Radial360")
    fillMethod = FillMethod::Radial360;
  else if (!m.empty())
    fields.Warn("fillMethod", "is not Horizontal, Vertical or Radial360");
  fillAmount = std::clamp(fields.Float("fillAmount", fillAmount), 0.0f, 1.0f);
  fillOrigin = fields.Int("fillOrigin", fillOrigin);
  fillClockwise = fields.Bool("fillClockwise", fillClockwise);
  cornerRadius = fields.Float("cornerRadius", cornerRadius);
  border = fields.Float("border", border);
  preserveAspect = fields.Bool("preserveAspect", preserveAspect);
}

void Image::Render(RenderContext& ctx) {
  const Color c = DrawColor(ctx.Alpha());
  if (c.a <= 0.0f) return;
  Rect r = GetTransform().LocalRect();
  // The aspect test and the radial fill divide by these sides.
  if (r.width <= 0 || r.height <= 0) return;
  ctx.vertices.clear();
  ctx.indices.clear();
  const ITexture* texture = nullptr;
  if (type != Type::RoundedRect && !m_sprite.empty()) {
    EnsureTexture();
    texture = m_texture.get();
    if (!texture) return;  // missing picture: logged once by Resources, draw nothing
  } else if (type != Type::RoundedRect && m_texture) {
    texture = m_texture.get();  // a picture made in code
  }
  if (texture && preserveAspect && texture->Height() > 0) {
    const float aspect = static_cast<float>(texture->Width()) / texture->Height();
    // A square picture in a 200 by 100 rectangle: 2 is above 1, so the width becomes 100 and x
    // moves in by 50. In the other case the height shrinks in the same way.
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    } else {
      const float h = r.width / aspect;
      r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
  }

  switch (type) {
    case Type::RoundedRect: {
      const Matrix2D& m = ctx.world;
      // Holds the values the rounded geometry is built from; anything new that AddRoundedRect
      // comes to depend on has to join it, or an outdated shape would go on being drawn.
      const RoundedKey key{{m.a, m.b, m.c, m.d, m.tx, m.ty},
                           {r.x, r.y, r.width, r.height},
                           cornerRadius,
                           {c.r, c.g, c.b, c.a},
                           ctx.canvasHeight};
      if (!m_roundedValid || !(key == m_roundedKey)) {
        AddRoundedRect(ctx, r, cornerRadius, c);
        m_roundedKey = key;
        // Copied because the context's buffers are cleared and refilled by the next draw, while
        // these must last until the key changes.
        m_roundedVertices = ctx.vertices;
        m_roundedIndices = ctx.indices;
        m_roundedValid = true;
      }
      ctx.Renderer().DrawGeometry(nullptr, m_roundedVertices, m_roundedIndices);
      return;
    }
    case Type::Simple:
      AddQuad(ctx, r, {0, 0, 1, 1}, c);
      break;
    case Type::Filled: {
      const float f = std::clamp(fillAmount, 0.0f, 1.0f);
      if (f <= 0.0f) return;
      if (fillMethod == FillMethod::Radial360) {
        AddRadial(ctx, r, f, fillClockwise, c);
        break;
      }
      Rect part = r;
      Rect uv{0, 0, 1, 1};
      if (fillMethod == FillMethod::Horizontal) {
        // The rectangle and its part of the picture are cut by the same share, so the picture is
        // cropped and not squeezed.
        part.width = r.width * f;
        uv.width = f;
        if (fillOrigin == 1) {
          // Filling from the right: at 0.25 of a width of 200, the last 50 are drawn with u from
          // 0.75 to 1.
          part.x = r.XMax() - part.width;
          uv.x = 1.0f - f;
        }
      } else {
        part.height = r.height * f;
        uv.height = f;
        if (fillOrigin == 1) {
          // The uv rectangle already starts at v 0, the top of the picture, so only the position
          // moves.
          part.y = r.YMax() - part.height;  // from the top
        } else {
          uv.y = 1.0f - f;  // from the bottom: the lower part of the picture
        }
      }
      if (!texture && cornerRadius > 0.0f)
        AddRoundedRect(ctx, part, cornerRadius, c);
      else
        AddQuad(ctx, part, uv, c);
      break;
    }
    case Type::Sliced: {
      if (!texture || border <= 0.0f) {
        AddQuad(ctx, r, {0, 0, 1, 1}, c);
        break;
      }
      // Half the side at most, so the left and right slices, or top and bottom, meet but never
      // cross in a small rectangle.
      const float bx = std::min(border, r.width * 0.5f);
      const float by = std::min(border, r.height * 0.5f);
      // The same border measured in the picture: 10 texels of a texture 100 wide is 0.1.
      const float ux = border / texture->Width();
      const float uy = border / texture->Height();
      const float xs[4] = {r.x, r.x + bx, r.XMax() - bx, r.XMax()};
      const float ys[4] = {r.YMax(), r.YMax() - by, r.y + by, r.y};  // top to bottom
      const float us[4] = {0, ux, 1 - ux, 1};
      const float vs[4] = {0, uy, 1 - uy, 1};
      const Matrix2D& m = ctx.world;
      const bool square = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
      // Square on the screen, the pieces meet on whole pixels: a renderer that
      // fills them as pixel rectangles then neither overlaps them (a seam of
      // double colour where the picture is translucent) nor leaves gaps.
      float sx[4], sy[4];
      for (int i = 0; i < 4; ++i) {
        // Taking x with y at 0 is right only when the axes do not mix, which is why these values
        // are used only if square is true.
        sx[i] = std::round(ctx.ToScreen({xs[i], 0}).x);
        sy[i] = std::round(ctx.ToScreen({0, ys[i]}).y);
      }
      for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
          const Rect uv{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
          if (square) {
            if (sx[col + 1] == sx[col] || sy[row + 1] == sy[row]) continue;  // no pixel of its own
            AddScreenQuad(ctx, {sx[col], sy[row]}, {sx[col + 1], sy[row + 1]}, uv, c);
          } else {
            // A middle piece vanishes when the borders take up the whole side.
            if (xs[col + 1] <= xs[col] || ys[row] <= ys[row + 1]) continue;
            // ys runs downwards, so the lower edge of a piece is the next entry.
            AddQuad(ctx, {xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]}, uv, c);
          }
        }
      }
      break;
    }
  }
  ctx.Renderer().DrawGeometry(texture, ctx.vertices, ctx.indices);
}

}  // namespace engine
