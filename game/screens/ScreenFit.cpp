/*
 * Centres the object in its parent's safe area on each update and gives it a size and a uniform
 * scale of at most 1. Apply gathers the parent's size and the engine's safe area, and the static
 * For does the arithmetic, using ScaleFor when the design size is kept. Nothing is cached, so a
 * resized window or a changed inset is picked up by the next Update.
 */
#include "game/screens/ScreenFit.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"

namespace game {

float ScreenFit::ScaleFor(engine::Vector2 design, engine::Vector2 parent) {
  // An empty side has no usable ratio: the scale stays 1 instead of dividing by zero or collapsing
  // to 0.
  if (design.x <= 0 || design.y <= 0 || parent.x <= 0 || parent.y <= 0) return 1.0f;
  return std::min({1.0f, parent.x / design.x, parent.y / design.y});
}

ScreenFit::Fit ScreenFit::For(engine::Vector2 design, engine::Vector2 parent, const engine::SafeArea& safe,
                              float landscapeHeight) {
  // The wider inset is taken off both sides because x stays centred: insets of 40 and 0 on a width
  // of 1280 leave 1200.
  const float side = std::max(safe.left, safe.right);
  const engine::Vector2 inside{std::max(0.0f, parent.x - 2.0f * side),
                               std::max(0.0f, parent.y - safe.top - safe.bottom)};
  // With y up, a top inset of 60 and a bottom one of 20 give -20, the middle of what remains.
  const float centreY = (safe.bottom - safe.top) * 0.5f;
  if (landscapeHeight > 0.0f && parent.x > parent.y && inside.y > 0.0f) {
    const float scale = std::min(1.0f, inside.y / landscapeHeight);
    // Dividing by the scale makes the width fill the area once scaled: 1200 x 360 inside with a
    // landscapeHeight of 720 gives scale 0.5 and size 2400 x 720.
    return {scale, centreY, {inside.x / scale, landscapeHeight}};
  }
  return {ScaleFor(design, inside), centreY, design};
}

void ScreenFit::ReadFields(const engine::TemplateFields& fields) {
  designSize = fields.Vec2("designSize", designSize);
  landscapeHeight = fields.Float("landscapeHeight", landscapeHeight);
}

void ScreenFit::Apply() {
  engine::GameObject* parent = GetGameObject().Parent();
  if (parent == nullptr) return;
  auto& t = GetGameObject().Transform();
  // With both anchors at the parent's centre, sizeDelta is the size itself and anchoredPosition an
  // offset from that centre, as For computes them.
  t.anchorMin = t.anchorMax = t.pivot = {0.5f, 0.5f};
  engine::Engine* engine = GetEngine();
  const Fit fit = For(designSize, parent->Transform().Size(),
                      engine ? engine->GetSafeArea() : engine::SafeArea{}, landscapeHeight);
  t.anchoredPosition.y = fit.centreY;  // x belongs to the screen slides
  t.sizeDelta = fit.size;
  t.localScale = {fit.scale, fit.scale};
}

}  // namespace game
