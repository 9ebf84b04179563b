#pragma once
// The home screen: choose the mode and the difficulty with the arrow buttons
// and start; today's daily puzzle on its card when a daily source is set.
// Registers itself as the static instance when created.
// Template fields (object paths): "Left", "Right" (buttons), "Difficulty"
// (a Text), "ModeLeft", "ModeRight" (buttons), "Mode" (a Text),
// "startButton", "dailyCard" (a button), "dailyState" (a Text),
// "statsButton" (shown while a statistics view is set), "settingsButton"
// (shown while the settings panel is offered).

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/Event.h"
#include "game/screens/UIScreen.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class UIHome : public UIScreen {
 public:
  static UIHome* instance;

  engine::GameObject* Left = nullptr;
  engine::GameObject* Right = nullptr;
  engine::Text* Difficulty = nullptr;
  engine::GameObject* startButton = nullptr;
  engine::GameObject* ModeLeft = nullptr;
  engine::GameObject* ModeRight = nullptr;
  engine::Text* Mode = nullptr;
  engine::GameObject* dailyCard = nullptr;
  engine::Text* dailyState = nullptr;
  engine::GameObject* statsButton = nullptr;
  engine::GameObject* settingsButton = nullptr;
  int _difficultyLastIndex = 0;
  int _curDifficultyIndex = 0;
  int _curModeIndex = 0;

  // What the daily card shows and does; set by the app's wiring. The card
  // is hidden while state() gives nothing (no server, no puzzle today).
  struct DailySource {
    std::function<std::optional<std::string>()> state;
    std::function<void()> open;
  };
  static DailySource SetDailySource(DailySource source) { return std::exchange(s_daily, std::move(source)); }
  // Opens the statistics; set by the app's wiring.
  static std::function<void()> SetOpenStatistics(std::function<void()> open) {
    return std::exchange(s_openStats, std::move(open));
  }

  UIHome();
  ~UIHome() override;

  void UpdateDifficultyState();
  void UpdateModeState();
  void UpdateDailyCard();
  void ClickModeLeft();
  void ClickModeRight();
  void OpenDaily();
  void ClickLeft();
  void ClickRight();
  void StartGame();

  void Initialize() override;
  void OnShowing(const std::string& data) override;
  void ReadFields(const engine::TemplateFields& fields) override;

 private:
  void StepMode(int step);

  static inline DailySource s_daily;
  static inline std::function<void()> s_openStats;
  engine::ScopedConnection m_left, m_right, m_start, m_modeLeft, m_modeRight, m_daily, m_stats, m_settings;
  engine::ScheduleId m_dailyRefresh = 0;
};

}  // namespace game
