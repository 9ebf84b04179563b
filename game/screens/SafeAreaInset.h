#pragma once
// Keeps an object inside the screen's safe area: each edge of its rectangle
// that is held to an edge of the screen (top bar, bottom buttons, a list
// between them) moves in by that side's inset, from where the template put
// it; an object held to one edge moves with it. Put on objects whose parent
// fills the screen. With "bleed" the edges move out instead: the background
// of a bar kept inside reaches back to the screen's edge, under the notch.
// Template fields: "sides" (any of "top", "right", "bottom", "left"; all
// four by default), "bleed" (false).

#include "engine/core/Vector2.h"
#include "engine/platform/SafeArea.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
}

namespace game {

class SafeAreaInset : public engine::Behaviour {
 public:
  bool top = true;
  bool right = true;
  bool bottom = true;
  bool left = true;
  bool bleed = false;

  struct Placement {
    engine::Vector2 anchoredPosition;
    engine::Vector2 sizeDelta;
  };
  // Where a rectangle placed at `base` goes for that safe area.
  [[nodiscard]] static Placement For(const engine::RectTransform& transform, Placement base,
                                     const engine::SafeArea& safe, bool top, bool right, bool bottom, bool left,
                                     bool bleed = false);
  void Apply();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;

 private:
  Placement m_base;
  engine::SafeArea m_applied;
};

}  // namespace game
