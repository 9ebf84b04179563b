#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// One entry of the word list.
class WordListItem : public engine::Component {
 public:
  engine::Text* wordText = nullptr;
  engine::GameObject* foundIndicator = nullptr;  // optional mark over a found word

  // Finds "word_text" / "found_indicator" children when not set.
  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void ResolveParts();
};

}  // namespace game
