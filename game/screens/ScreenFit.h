#pragma once
// Fits content laid out for the 720 x 1280 design into whatever canvas the
// screen has: the object keeps its design size, centred in the safe area of
// its parent (its x position is left to the screen slides, so it stays
// centred across and keeps clear of the wider side inset), and shrinks
// (never grows) when that area is smaller in either direction, as a
// landscape window is in height. With "landscapeHeight", a screen wider than
// tall gets a design of that height instead, as wide as the safe area is at
// that scale, for a layout of its own (see HomeLayout). Template fields:
// "designSize" [w, h], "landscapeHeight" (0: the portrait design scaled).

#include "engine/core/Vector2.h"
#include "engine/platform/SafeArea.h"
#include "engine/scene/Behaviour.h"

namespace game {

class ScreenFit : public engine::Behaviour {
 public:
  engine::Vector2 designSize{720, 1280};
  float landscapeHeight = 0.0f;

  // The scale for a parent of that size.
  [[nodiscard]] static float ScaleFor(engine::Vector2 design, engine::Vector2 parent);
  struct Fit {
    float scale = 1.0f;
    float centreY = 0.0f;  // from the parent's centre, y up
    engine::Vector2 size;  // the design size used
  };
  // The scale and place inside a full-screen parent with that safe area.
  [[nodiscard]] static Fit For(engine::Vector2 design, engine::Vector2 parent, const engine::SafeArea& safe,
                               float landscapeHeight = 0.0f);
  void Apply();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override { Apply(); }
  void Update() override { Apply(); }
};

}  // namespace game
