#pragma once
// The settings panel, opened from the home screen: sound, music, vibration,
// colour help (outlines and patterns on the found-word bars), text size
// (normal or large letters in the grid and the word list) and language
// (English or Chinese). Each row's button shows the state and switches it;
// the choices are stored with the other settings.
// Template fields (object paths): "titleText", "soundLabel", "soundButton",
// "soundValue", "musicLabel", "musicButton", "musicValue",
// "vibrationLabel", "vibrationButton", "vibrationValue", "colourLabel",
// "colourButton", "colourValue", "textSizeLabel", "textSizeButton",
// "textSizeValue", "languageLabel", "languageButton", "languageValue",
// "closeButton", "closeLabel"; the Popup on the same object.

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
  static constexpr const char* kMusicKey = "music_off_on";  // bool, default on
  static SettingsPanel* instance;

  using Texts = std::function<std::string(const std::string& key)>;
  // The panel's texts by key; set by the app's wiring. Without them the
  // panel is not offered.
  static Texts SetTexts(Texts texts) { return std::exchange(s_texts, std::move(texts)); }
  [[nodiscard]] static bool Offered() { return static_cast<bool>(s_texts); }
  // Runs after the music switch changed (the app starts or stops the music).
  static std::function<void()> SetMusicChanged(std::function<void()> changed) {
    return std::exchange(s_musicChanged, std::move(changed));
  }
  // The language row; without it the row is hidden.
  struct Language {
    std::function<bool()> chinese;            // the language in use is Chinese
    std::function<void(bool chinese)> choose;  // switches every text and stores the choice
  };
  static Language SetLanguage(Language language) { return std::exchange(s_language, std::move(language)); }

  engine::Text* titleText = nullptr;
  engine::Text* soundLabel = nullptr;
  engine::GameObject* soundButton = nullptr;
  engine::Text* soundValue = nullptr;
  engine::Text* musicLabel = nullptr;
  engine::GameObject* musicButton = nullptr;
  engine::Text* musicValue = nullptr;
  engine::Text* vibrationLabel = nullptr;
  engine::GameObject* vibrationButton = nullptr;
  engine::Text* vibrationValue = nullptr;
  engine::Text* languageLabel = nullptr;
  engine::GameObject* languageButton = nullptr;
  engine::Text* languageValue = nullptr;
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
  void ToggleMusic();
  [[nodiscard]] static bool MusicOn();
  void ToggleVibration();
  // English <-> Chinese.
  void ToggleLanguage();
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
  static inline std::function<void()> s_musicChanged;
  static inline Language s_language;
  std::vector<engine::ScopedConnection> m_connections;
};

}  // namespace game
