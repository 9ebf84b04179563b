/*
 * Connects the panel's buttons to three settings and keeps its texts in step with them. Awake
 * copies the stored choices into CharacterGrid and WordList, Start connects the buttons, and Show
 * refreshes the texts before the popup opens. A toggle stores the new value, applies it where a
 * live copy is kept, and calls Refresh, which reads the state back. Awake has to come before the
 * toggles, because colour help and text size flip the value held by CharacterGrid, not the stored
 * one.
 */
#include "game/screens/SettingsPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/tween/Popup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/grid/CharacterGrid.h"
#include "game/screens/ScreenSounds.h"
#include "game/wordlist/WordList.h"
#include "storage/UserDefault.h"

namespace game {

SettingsPanel* SettingsPanel::instance = nullptr;

SettingsPanel::SettingsPanel() {
  // The first panel built takes the slot; a later one leaves it alone.
  if (instance == nullptr) instance = this;
}

SettingsPanel::~SettingsPanel() {
  // Only the panel in the slot clears it, so destroying another one does not lose the first.
  if (instance == this) instance = nullptr;
}

void SettingsPanel::ReadFields(const engine::TemplateFields& fields) {
  titleText = fields.ComponentRef<engine::Text>("titleText");
  soundLabel = fields.ComponentRef<engine::Text>("soundLabel");
  soundButton = fields.Object("soundButton");
  soundValue = fields.ComponentRef<engine::Text>("soundValue");
  colourLabel = fields.ComponentRef<engine::Text>("colourLabel");
  colourButton = fields.Object("colourButton");
  colourValue = fields.ComponentRef<engine::Text>("colourValue");
  textSizeLabel = fields.ComponentRef<engine::Text>("textSizeLabel");
  textSizeButton = fields.Object("textSizeButton");
  textSizeValue = fields.ComponentRef<engine::Text>("textSizeValue");
  closeButton = fields.Object("closeButton");
  closeLabel = fields.ComponentRef<engine::Text>("closeLabel");
}

// Off when nothing has been stored yet.
bool SettingsPanel::StoredColourHelp() {
  return UserDefault::getInstance().getBoolForKey(kColourHelpKey, false);
}

bool SettingsPanel::StoredLargeText() {
  return UserDefault::getInstance().getBoolForKey(kLargeTextKey, false);
}

void SettingsPanel::Awake() {
  // The stored choices hold from the first board on.
  CharacterGrid::SetColourHelp(StoredColourHelp());
  // The grid and the word list are told separately, here and in ToggleTextSize. Setting only one
  // would leave them with different text sizes.
  CharacterGrid::SetLargeText(StoredLargeText());
  WordList::SetLargeText(StoredLargeText());
}

void SettingsPanel::Start() {
  // A null object or one without a Button is skipped, so a row can be absent. The connections are
  // kept in the panel because the handlers capture it.
  auto connect = [this](engine::GameObject* object, std::function<void()> fn) {
    if (object == nullptr) return;
    if (auto* button = object->GetComponent<engine::Button>())
      m_connections.emplace_back(button->onClick.Connect([fn = std::move(fn)] {
        // The click comes before the action and obeys the setting as it is then: switching sound
        // off is heard, switching it on is silent. SoundToggle does the reverse.
        ScreenSounds::Click();
        fn();
      }));
  };
  connect(soundButton, [this] { ToggleSound(); });
  connect(colourButton, [this] { ToggleColourHelp(); });
  connect(textSizeButton, [this] { ToggleTextSize(); });
  connect(closeButton, [this] {
    if (auto* popup = GetGameObject().GetComponent<engine::Popup>()) popup->Hide(true);
  });
}

void SettingsPanel::Refresh() {
  // Calling an empty std::function would throw, so without texts the labels stay as they are.
  if (!s_texts) return;
  auto set = [](engine::Text* text, const std::string& value) {
    if (text != nullptr) text->SetText(value);
  };
  set(titleText, s_texts("settings_title"));
  set(soundLabel, s_texts("settings_sound"));
  set(colourLabel, s_texts("settings_colour_help"));
  set(textSizeLabel, s_texts("settings_text_size"));
  set(closeLabel, s_texts("settings_close"));
  set(soundValue, s_texts(ScreenSounds::SoundOn() ? "settings_on" : "settings_off"));
  set(colourValue, s_texts(CharacterGrid::ColourHelp() ? "settings_on" : "settings_off"));
  set(textSizeValue, s_texts(CharacterGrid::LargeText() ? "settings_text_large" : "settings_text_normal"));
}

// The refresh comes first because a SoundToggle may have changed the sound setting since the panel
// was last open.
void SettingsPanel::Show() {
  Refresh();
  if (auto* popup = GetGameObject().GetComponent<engine::Popup>()) popup->Show(true);
}

void SettingsPanel::ToggleSound() {
  // The stored value is the only copy: ScreenSounds reads it for each clip, and a SoundToggle
  // notices it in its Update.
  UserDefault::getInstance().setBoolForKey(ScreenSounds::kSoundKey, !ScreenSounds::SoundOn());
  Refresh();
}

void SettingsPanel::ToggleColourHelp() {
  const bool on = !CharacterGrid::ColourHelp();
  UserDefault::getInstance().setBoolForKey(kColourHelpKey, on);
  CharacterGrid::SetColourHelp(on);
  Refresh();
}

// The grid's flag is the one flipped, and the same value then goes to the store, the grid and the
// word list, which brings all three into line.
void SettingsPanel::ToggleTextSize() {
  const bool large = !CharacterGrid::LargeText();
  UserDefault::getInstance().setBoolForKey(kLargeTextKey, large);
  CharacterGrid::SetLargeText(large);
  WordList::SetLargeText(large);
  Refresh();
}

}  // namespace game
