/*
 * Loads the colour and the raycast flag from a template; tint is left to code.
 */
#include "engine/ui/Graphic.h"

#include "engine/templates/TemplateFields.h"

namespace engine {

void Graphic::ReadFields(const TemplateFields& fields) {
  color = fields.ColorValue("color", color);
  raycastTarget = fields.Bool("raycastTarget", raycastTarget);
}

}  // namespace engine
