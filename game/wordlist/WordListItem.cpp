/*
 * Binds one list entry to its text, its found mark and its button. Awake fills whichever parts
 * ReadFields left unset through ResolveParts, then forwards taps to the shared s_tapped handler.
 */
#include "game/wordlist/WordListItem.h"

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void WordListItem::ReadFields(const engine::TemplateFields& fields) {
  if (fields.Has("wordText")) wordText = fields.ComponentRef<engine::Text>("wordText");
  if (fields.Has("foundIndicator")) foundIndicator = fields.Object("foundIndicator");
}

void WordListItem::Awake() {
  ResolveParts();
  if (auto* button = GetGameObject().GetComponent<engine::Button>())
    m_tap = button->onClick.Connect([this] {
      // The handler is looked up at tap time, so one set after Awake still gets the taps; an entry
      // whose key is still empty stays silent.
      if (s_tapped && !key.empty()) s_tapped(key, word);
    });
}

void WordListItem::ResolveParts() {
  engine::GameObject& self = GetGameObject();
  if (wordText == nullptr) {
    if (engine::GameObject* o = self.FindRecursive("word_text")) wordText = o->GetComponent<engine::Text>();
  }
  if (wordText == nullptr) wordText = self.GetComponentInChildren<engine::Text>();
  if (foundIndicator == nullptr) foundIndicator = self.FindRecursive("found_indicator");
  // Zero means not read yet, so a repeated call keeps the first size.
  if (baseFontSize == 0 && wordText != nullptr) baseFontSize = wordText->FontSize();
}

}  // namespace game
