#pragma once
// A label of the game's screens filled from the player's text table by key
// (template field "key"), again whenever the language changes. Without texts
// (or for a key without a text) the label keeps what its template says.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

class LocalText : public engine::Behaviour {
 public:
  using Texts = std::function<std::string(const std::string& key)>;
  // The player's texts by key; set by the app's wiring.
  static Texts SetTexts(Texts texts) { return std::exchange(s_texts, std::move(texts)); }
  // Fills every label again (after a language change).
  static void RefreshAll();
  // The text of `key`, or fallback when there is none.
  [[nodiscard]] static std::string Lookup(const std::string& key, const std::string& fallback);
  // The text of `key` (else fallbackFormat) with {0}, {1}, ... filled from args.
  [[nodiscard]] static std::string Format(const std::string& key, const std::string& fallbackFormat,
                                          const std::vector<std::string>& args);
  // The text of a configured name ("Casual" -> key prefix + "casual"), or the name itself.
  [[nodiscard]] static std::string NameText(const std::string& prefix, const std::string& name);

  std::string key;

  LocalText();
  ~LocalText() override;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Refresh();

 private:
  static inline Texts s_texts;
  engine::Text* m_text = nullptr;
  std::string m_templateText;
};

}  // namespace game
