#include "game/wordlist/WordListItem.h"

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Text.h"

namespace game {

void WordListItem::ReadFields(const engine::TemplateFields& fields) {
  if (fields.Has("wordText")) wordText = fields.ComponentRef<engine::Text>("wordText");
  if (fields.Has("foundIndicator")) foundIndicator = fields.Object("foundIndicator");
}

void WordListItem::Awake() {
  ResolveParts();
}

void WordListItem::ResolveParts() {
  engine::GameObject& self = GetGameObject();
  if (wordText == nullptr) {
    if (engine::GameObject* o = self.FindRecursive("word_text")) wordText = o->GetComponent<engine::Text>();
  }
  if (wordText == nullptr) wordText = self.GetComponentInChildren<engine::Text>();
  if (foundIndicator == nullptr) foundIndicator = self.FindRecursive("found_indicator");
}

}  // namespace game
