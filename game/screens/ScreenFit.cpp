#include "game/screens/ScreenFit.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"

namespace game {

float ScreenFit::ScaleFor(engine::Vector2 design, engine::Vector2 parent) {
  if (design.x <= 0 || design.y <= 0 || parent.x <= 0 || parent.y <= 0) return 1.0f;
  return std::min({1.0f, parent.x / design.x, parent.y / design.y});
}

void ScreenFit::ReadFields(const engine::TemplateFields& fields) {
  designSize = fields.Vec2("designSize", designSize);
}

void ScreenFit::Apply() {
  engine::GameObject* parent = GetGameObject().Parent();
  if (parent == nullptr) return;
  auto& t = GetGameObject().Transform();
  t.anchorMin = t.anchorMax = t.pivot = {0.5f, 0.5f};
  t.anchoredPosition.y = 0;  // x belongs to the screen slides
  t.sizeDelta = designSize;
  const float s = ScaleFor(designSize, parent->Transform().Size());
  t.localScale = {s, s};
}

}  // namespace game
