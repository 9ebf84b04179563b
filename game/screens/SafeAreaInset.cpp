#include "game/screens/SafeAreaInset.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"

namespace game {

namespace {

// One axis: the low edge (left, bottom) moves up by `low`, the high edge
// (right, top) down by `high`, for the edges held to the parent's.
void Axis(float anchorMin, float anchorMax, float pivot, float low, float high, float& position, float& size) {
  const bool lowHeld = anchorMin == 0.0f;
  const bool highHeld = anchorMax == 1.0f;
  if (lowHeld && highHeld) {
    size -= low + high;  // stretched: both edges move in
    position += low * (1.0f - pivot) - high * pivot;
  } else if (highHeld && anchorMin == 1.0f) {
    position -= high;  // held to the high edge
  } else if (lowHeld && anchorMax == 0.0f) {
    position += low;  // held to the low edge
  }
}

}  // namespace

SafeAreaInset::Placement SafeAreaInset::For(const engine::RectTransform& t, Placement base,
                                            const engine::SafeArea& safe, bool top, bool right, bool bottom,
                                            bool left, bool bleed) {
  Placement p = base;
  const float k = bleed ? -1.0f : 1.0f;
  Axis(t.anchorMin.x, t.anchorMax.x, t.pivot.x, left ? k * safe.left : 0.0f, right ? k * safe.right : 0.0f,
       p.anchoredPosition.x, p.sizeDelta.x);
  // Canvas space is y-up: the bottom is the low edge.
  Axis(t.anchorMin.y, t.anchorMax.y, t.pivot.y, bottom ? k * safe.bottom : 0.0f, top ? k * safe.top : 0.0f,
       p.anchoredPosition.y, p.sizeDelta.y);
  return p;
}

void SafeAreaInset::ReadFields(const engine::TemplateFields& fields) {
  bleed = fields.Bool("bleed", bleed);
  const auto& raw = fields.Raw();
  const auto it = raw.find("sides");
  if (it == raw.end()) return;
  if (!it->is_array()) {
    fields.Warn("sides", "is not a list of \"top\", \"right\", \"bottom\", \"left\"");
    return;
  }
  top = right = bottom = left = false;
  for (const auto& side : *it) {
    const std::string s = side.is_string() ? side.get<std::string>() : "";
    if (s == "top") top = true;
    else if (s == "right") right = true;
    else if (s == "bottom") bottom = true;
    else if (s == "left") left = true;
    else fields.Warn("sides", "has an entry that is not \"top\", \"right\", \"bottom\" or \"left\"");
  }
}

void SafeAreaInset::Awake() {
  const auto& t = GetGameObject().Transform();
  m_base = {t.anchoredPosition, t.sizeDelta};
  Apply();
}

void SafeAreaInset::Apply() {
  engine::Engine* engine = GetEngine();
  m_applied = engine ? engine->GetSafeArea() : engine::SafeArea{};
  auto& t = GetGameObject().Transform();
  const Placement p = For(t, m_base, m_applied, top, right, bottom, left, bleed);
  t.anchoredPosition = p.anchoredPosition;
  t.sizeDelta = p.sizeDelta;
}

void SafeAreaInset::Update() {
  engine::Engine* engine = GetEngine();
  if (engine && !(engine->GetSafeArea() == m_applied)) Apply();
}

}  // namespace game
