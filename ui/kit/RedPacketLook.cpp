/*
 * Writes a button's caption into the text found under it; a null button or one without text is
 * skipped.
 */
#include "ui/kit/RedPacketLook.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace redlook {

void SetButtonText(engine::GameObject* button, const std::string& text) {
  if (button == nullptr) return;
  if (auto* label = button->GetComponentInChildren<engine::Text>()) label->SetText(text);
}

}  // namespace redlook
