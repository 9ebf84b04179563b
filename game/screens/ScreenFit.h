#pragma once
// Fits content laid out for the 720 x 1280 design into whatever canvas the
// screen has: the object keeps its design size, centred in its parent (its x
// position is left to the screen slides), and
// shrinks (never grows) when the parent is smaller in either direction, as
// a landscape window is in height. Template fields: "designSize" [w, h].

#include "engine/core/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace game {

class ScreenFit : public engine::Behaviour {
 public:
  engine::Vector2 designSize{720, 1280};

  // The scale for a parent of that size.
  [[nodiscard]] static float ScaleFor(engine::Vector2 design, engine::Vector2 parent);
  void Apply();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override { Apply(); }
  void Update() override { Apply(); }
};

}  // namespace game
