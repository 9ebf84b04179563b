#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Base of drawn components (Image, Text): a colour and a raycast-target flag.
class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // pointer hits select this object
  // Multiplied into color when drawn; buttons set it for press feedback, so
  // the designed colour stays as it is.
  Color tint = Color::White();

  // color * tint * the CanvasGroup opacity.
  [[nodiscard]] Color DrawColor(float groupAlpha) const {
    Color c = color * tint;
    c.a *= groupAlpha;
    return c;
  }

  void ReadFields(const TemplateFields& fields) override;
  [[nodiscard]] bool IsRaycastTarget() const override { return raycastTarget && IsEnabled(); }
};

}  // namespace engine
