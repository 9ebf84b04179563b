/*
 * Lets the pointer rub holes in a plain colour and draws what is left as a textured quad. Pointer
 * events become strokes in mask pixels through RubScreen and ToMask, and touch no texture. Render
 * later calls Upload, which fits the mask, colours the changed pixels in m_staging and sends them
 * to the renderer.
 */
#include "engine/ui/ErasableImage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderContext.h"
#include "engine/scene/RectTransform.h"
#include "engine/templates/TemplateFields.h"

namespace engine {
namespace {

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Keeps the mask at the rectangle's rounded size, at least 1 by 1. A change of size covers
// everything again and drops the texture, whose size no longer matches; at the same size, what has
// been rubbed is kept.
void ErasableImage::FitMask() {
  const Rect r = GetTransform().LocalRect();
  const int w = std::max(1, static_cast<int>(std::lround(r.width)));
  const int h = std::max(1, static_cast<int>(std::lround(r.height)));
  if (w == m_mask.Width() && h == m_mask.Height()) return;
  m_mask.Reset(w, h);
  m_texture.reset();
  m_fullUpload = true;
}

void ErasableImage::ResetCover() {
  const Rect r = GetTransform().LocalRect();
  m_mask.Reset(std::max(1, static_cast<int>(std::lround(r.width))),
               std::max(1, static_cast<int>(std::lround(r.height))));
  m_fullUpload = true;
}

Vector2 ErasableImage::ToMask(Vector2 screen) const {
  const Rect r = GetTransform().LocalRect();
  const Vector2 local = GetTransform().ScreenToLocal(screen);
  // Local space is y-up; mask rows run top down.
  return {local.x - r.x, r.YMax() - local.y};
}

void ErasableImage::RubScreen(Vector2 fromScreen, Vector2 toScreen) {
  FitMask();
  m_mask.Stroke(ToMask(fromScreen), ToMask(toScreen), brushRadius);
}

void ErasableImage::OnPointerDown(PointerEventData& e) {
  m_pressed = true;
  m_last = e.position;
  if (rubOnDrag) RubScreen(e.position, e.position);
  if (onRubStart) onRubStart(e.position);
}

void ErasableImage::OnDrag(PointerEventData& e) {
  if (!m_pressed) return;
  if (rubOnDrag) RubScreen(m_last, e.position);
  // Moved on even when rubOnDrag is off, so switching it on during a drag does not draw a line
  // back to the press point.
  m_last = e.position;
  if (onRubMove) onRubMove(e.position);
}

void ErasableImage::OnPointerUp(PointerEventData& e) {
  if (!m_pressed) return;
  m_pressed = false;
  if (onRubEnd) onRubEnd(e.position);
}

void ErasableImage::ReadFields(const TemplateFields& fields) {
  Graphic::ReadFields(fields);
  brushRadius = std::max(1.0f, fields.Float("brushRadius", brushRadius));
  rubOnDrag = fields.Bool("rubOnDrag", rubOnDrag);
}

bool ErasableImage::Upload(IRenderer& renderer) {
  FitMask();
  if (!m_texture) {
    m_texture = renderer.CreatePixelTexture(m_mask.Width(), m_mask.Height());
    m_fullUpload = true;
    if (!m_texture) return false;
  }
  // The colour is baked into the texture, so a new one means rewriting every pixel, rubbed or not.
  if (!(color == m_uploadedColor)) m_fullUpload = true;
  // Taken even when a full upload replaces it, or the same pixels would be sent again at the next
  // draw.
  AlphaMask::Dirty dirty = m_mask.TakeDirty();
  if (m_fullUpload) dirty = {0, 0, m_mask.Width(), m_mask.Height()};
  if (dirty.Empty()) return true;
  const std::uint8_t rgba[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  m_mask.CopyRgba(dirty, rgba, m_staging);
  const Rect pixels{static_cast<float>(dirty.x0), static_cast<float>(dirty.y0),
                    static_cast<float>(dirty.x1 - dirty.x0), static_cast<float>(dirty.y1 - dirty.y0)};
  // The staging rows are packed to the dirty width, hence a row length of that width times 4
  // bytes.
  if (!renderer.UpdatePixels(*m_texture, pixels, m_staging.data(), (dirty.x1 - dirty.x0) * 4)) return false;
  m_fullUpload = false;
  m_uploadedColor = color;
  return true;
}

void ErasableImage::Render(RenderContext& ctx) {
  IRenderer& renderer = ctx.Renderer();
  if (!Upload(renderer)) return;
  // The colour is in the pixels; the vertices carry tint and group opacity.
  Color vertex = tint;
  // The alpha of color is already in the texture; using DrawColor here would apply it twice.
  vertex.a *= ctx.Alpha();
  const Rect r = GetTransform().LocalRect();
  ctx.vertices.clear();
  ctx.indices.clear();
  ctx.vertices.push_back({ctx.ToScreen({r.x, r.YMax()}), vertex, {0, 0}});
  ctx.vertices.push_back({ctx.ToScreen({r.XMax(), r.YMax()}), vertex, {1, 0}});
  ctx.vertices.push_back({ctx.ToScreen({r.XMax(), r.y}), vertex, {1, 1}});
  ctx.vertices.push_back({ctx.ToScreen({r.x, r.y}), vertex, {0, 1}});
  for (int i : {0, 1, 2, 0, 2, 3}) ctx.indices.push_back(i);
  renderer.DrawGeometry(m_texture.get(), ctx.vertices, ctx.indices);
}

}  // namespace engine
