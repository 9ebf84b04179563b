/*
 * Loads the group's opacity and its two input switches from a template, with the current values as
 * fallbacks.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/templates/TemplateFields.h"

namespace engine {

void CanvasGroup::ReadFields(const TemplateFields& fields) {
  alpha = fields.Float("alpha", alpha);
  interactable = fields.Bool("interactable", interactable);
  blocksRaycasts = fields.Bool("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
