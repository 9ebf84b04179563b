#include "app/wiring/PreferencesWiring.h"

#include "config/ConfigFileMgr.h"
#include "config/Const.h"
#include "config/LocalizeUtil.h"
#include "config/SoundManager.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/haptics/IHaptics.h"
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

void PreferencesWiring::ChooseLanguage(bool chinese) {
  UserDefault::getInstance().setIntegerForKey(kLanguageKey, chinese ? kChinese : kEnglish);
  ConfigFileMgr::SetLanguage(chinese ? Const::language::Chinese : Const::language::English);
  wslog::Info("[PreferencesWiring] Language: ", chinese ? "Chinese" : "English");
  // Every label on screen again; views opened later read the new table.
  game::LocalText::RefreshAll();
  if (game::UIHome* home = game::UIHome::instance) {
    home->UpdateModeState();
    home->UpdateDifficultyState();
    home->UpdateDailyCard();
  }
}

PreferencesWiring::PreferencesWiring(const AppServices& services) : m_services(services) {
  // The stored language holds from the first screen on.
  const int stored = UserDefault::getInstance().getIntegerForKey(kLanguageKey, kEnglish);
  if (stored == kChinese) ConfigFileMgr::SetLanguage(Const::language::Chinese);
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
