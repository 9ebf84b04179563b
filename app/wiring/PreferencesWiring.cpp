/*
 * Applies the stored language at construction, hands the settings panel its language and music
 * callbacks, and starts or stops the background music. A switch of language stores the choice,
 * sets the language, then brings the labels on screen up to date by comparing the text table
 * before and after. The scene root is kept in a static because ChooseLanguage is static and has no
 * object to ask.
 */
#include "app/wiring/PreferencesWiring.h"

#include <map>

#include "config/ConfigFileMgr.h"
#include "config/Const.h"
#include "config/LocalizeUtil.h"
#include "config/SoundManager.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/haptics/IHaptics.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/screens/LocalText.h"
#include "game/screens/ScreenHaptics.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/UIHome.h"
#include "storage/UserDefault.h"

namespace {
const std::string kLanguageKey(Const::LanguageStr);
constexpr int kChinese = static_cast<int>(Const::language::Chinese);
constexpr int kEnglish = static_cast<int>(Const::language::English);
}  // namespace

namespace {
// Labels built in code hold a text of the table as it was: each one that
// shows exactly an old text gets the same key's new text.
void Retranslate(engine::GameObject& object, const std::map<std::string, std::string>& renamed) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    auto* text = dynamic_cast<engine::Text*>(&object.GetComponentAt(i));
    if (text == nullptr) continue;
    // Only a whole, exact match counts, so a label that mixes a table text with a number is left
    // alone here. Each label is looked up once: with "A" to "B" and "B" to "C" in the map, a label
    // reading "A" ends as "B", not "C".
    auto it = renamed.find(text->GetText());
    if (it != renamed.end()) text->SetText(it->second);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Retranslate(object.GetChild(i), renamed);
}
}  // namespace

void PreferencesWiring::ChooseLanguage(bool chinese) {
  // A copy, not a reference, so the old texts are still there to compare after the language has
  // changed.
  const auto before = LocalizeUtil::Entries();
  UserDefault::getInstance().setIntegerForKey(kLanguageKey, chinese ? kChinese : kEnglish);
  ConfigFileMgr::SetLanguage(chinese ? Const::language::Chinese : Const::language::English);
  wslog::Info("[PreferencesWiring] Language: ", chinese ? "Chinese" : "English");
  const auto after = LocalizeUtil::Entries();
  std::map<std::string, std::string> renamed;
  // Keys missing from the new table are skipped, and so are empty or unchanged texts; an empty
  // label therefore never finds a match and stays empty.
  for (const auto& [key, old] : before) {
    auto it = after.find(key);
    if (it != after.end() && !old.empty() && !it->second.empty() && old != it->second)
      renamed.emplace(old, it->second);  // the first key of a shared text decides
  }
  // Every label on screen again; views opened later read the new table.
  if (s_root != nullptr) Retranslate(*s_root, renamed);
  game::LocalText::RefreshAll();
  if (game::UIHome* home = game::UIHome::instance) {
    home->UpdateModeState();
    home->UpdateDifficultyState();
    home->UpdateDailyCard();
  }
}

PreferencesWiring::PreferencesWiring(const AppServices& services) : m_services(services) {
  s_root = &services.engine.Root();
  m_hooks.Undo([] { s_root = nullptr; });
  // The stored language holds from the first screen on.
  const int stored = UserDefault::getInstance().getIntegerForKey(kLanguageKey, kEnglish);
  // With nothing stored the default is kEnglish, and a value other than kChinese leaves the
  // language as it is.
  if (stored == kChinese) ConfigFileMgr::SetLanguage(Const::language::Chinese);
  // Undoing goes to English whatever was set before; the stored choice is not touched.
  m_hooks.Undo([] { ConfigFileMgr::SetLanguage(Const::language::English); });
  m_hooks.Set(&game::LocalText::SetTexts,
              game::LocalText::Texts([](const std::string& key) { return LocalizeUtil::GetText(key); }));
  m_hooks.Set(&game::SettingsPanel::SetLanguage,
              game::SettingsPanel::Language{
                  [] { return ConfigFileMgr::ChosenLanguage() == Const::language::Chinese; },
                  [](bool chinese) { ChooseLanguage(chinese); }});
  m_hooks.Set(&game::SettingsPanel::SetMusicChanged, std::function<void()>([] { SoundManager::SoundBGM(); }));
}

PreferencesWiring::~PreferencesWiring() {
  SoundManager::StopBGM();
  m_hooks.RestoreAll();
}

void PreferencesWiring::StartMusic() {
  SoundManager::SoundBGM();
}

nlohmann::json PreferencesWiring::State() const {
  return {{"language", ConfigFileMgr::ChosenLanguage() == Const::language::Chinese ? "Chinese" : "English"},
          {"music", SoundManager::MusicOn()},
          {"vibration", game::ScreenHaptics::VibrationOn()},
          {"vibrations", m_services.engine.Haptics().Requests()}};
}
