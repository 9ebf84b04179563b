#pragma once
// The settings panel, opened from the home screen: sound, colour help
// (outlines and patterns on the found-word bars) and text size (normal or
// large letters in the grid and the word list). Each row's button shows the
// state and switches it; the choices are stored with the other settings.
// Template fields (object paths): "titleText", "soundLabel", "soundButton",
// "soundValue", "colourLabel", "colourButton", "colourValue",
// "textSizeLabel", "textSizeButton", "textSizeValue", "closeButton",
// "closeLabel"; the Popup on the same object.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class SettingsPanel : public engine::Behaviour {
 public:
  static constexpr const char* kColourHelpKey = "colour_help";
  static constexpr const char* kLargeTextKey = "large_text";
  static SettingsPanel* instance;

  using Texts = std::function<std::string(const std::string& key)>;
  // The panel's texts by key; set by the app's wiring. Without them the
  // panel is not offered.
  static Texts SetTexts(Texts texts) { return std::exchange(s_texts, std::move(texts)); }
  [[nodiscard]] static bool Offered() { return static_cast<bool>(s_texts); }

  engine::Text* titleText = nullptr;
  engine::Text* soundLabel = nullptr;
  engine::GameObject* soundButton = nullptr;
  engine::Text* soundValue = nullptr;
  engine::Text* colourLabel = nullptr;
  engine::GameObject* colourButton = nullptr;
  engine::Text* colourValue = nullptr;
  engine::Text* textSizeLabel = nullptr;
  engine::GameObject* textSizeButton = nullptr;
  engine::Text* textSizeValue = nullptr;
  engine::GameObject* closeButton = nullptr;
  engine::Text* closeLabel = nullptr;

  SettingsPanel();
  ~SettingsPanel() override;

  void Show();
  void ToggleSound();
  void ToggleColourHelp();
  // The stored colour help choice.
  [[nodiscard]] static bool StoredColourHelp();
  // Switches between normal and large text, at once and for the next start.
  void ToggleTextSize();
  // The stored text size choice: true for large.
  [[nodiscard]] static bool StoredLargeText();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;

 private:
  void Refresh();
  static inline Texts s_texts;
  std::vector<engine::ScopedConnection> m_connections;
};

}  // namespace game
