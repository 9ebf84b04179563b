#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/Event.h"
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
  std::string key;   // the word without spaces, set by the list
  std::string word;  // as listed
  float baseHeight = 0.0f;  // the entry's least height, its box before any sizing
  int baseFontSize = 0;  // the entry's font size at normal text size; read by ResolveParts

  // A tap on an entry (its object carries a Button); set by the app's wiring.
  using Tapped = std::function<void(const std::string& key, const std::string& word)>;
  static Tapped SetOnTapped(Tapped tapped) { return std::exchange(s_tapped, std::move(tapped)); }

  // Finds "word_text" / "found_indicator" children when not set.
  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void ResolveParts();

 private:
  static inline Tapped s_tapped;
  engine::ScopedConnection m_tap;
};

}  // namespace game
