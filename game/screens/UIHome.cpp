/*
 * Turns taps on the home screen's buttons into changes of the word search controller's selected
 * mode and difficulty, and writes the resulting choice back to the labels and arrows. A tap is
 * checked against the index cached by the last update, the new choice is set on the controller,
 * and the update then reads it back from there. ReadFields has to fill the object pointers before
 * Initialize connects the buttons. The daily card and the statistics button depend on static
 * callbacks that can be replaced at run time, so their visibility is polled once a second.
 */
#include "game/screens/UIHome.h"

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/WordSearchController.h"
#include "game/screens/ScreenSounds.h"
#include "game/screens/LocalText.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/UIScreenController.h"

namespace game {

UIHome* UIHome::instance = nullptr;

UIHome::UIHome() {
  id = UIScreenController::HomeScreenId;
  // The first instance keeps the pointer and a second one leaves it alone; the destructor clears
  // it only when it points to the object going away.
  if (instance == nullptr) instance = this;
}

UIHome::~UIHome() {
  if (instance == this) instance = nullptr;
}

void UIHome::ReadFields(const engine::TemplateFields& fields) {
  UIScreen::ReadFields(fields);
  Left = fields.Object("Left");
  Right = fields.Object("Right");
  Difficulty = fields.ComponentRef<engine::Text>("Difficulty");
  startButton = fields.Object("startButton");
  ModeLeft = fields.Object("ModeLeft");
  ModeRight = fields.Object("ModeRight");
  Mode = fields.ComponentRef<engine::Text>("Mode");
  dailyCard = fields.Object("dailyCard");
  dailyState = fields.ComponentRef<engine::Text>("dailyState");
  statsButton = fields.Object("statsButton");
  settingsButton = fields.Object("settingsButton");
}

void UIHome::Initialize() {
  // A missing object, or one without a Button, gives an empty connection, so a template can leave
  // out any of these buttons.
  auto connect = [](engine::GameObject* object, auto fn) -> engine::Connection {
    if (object == nullptr) return {};
    auto* button = object->GetComponent<engine::Button>();
    return button ? button->onClick.Connect([fn] {
      ScreenSounds::Click();
      fn();
    })
                  : engine::Connection{};
  };
  m_left = connect(Left, [this] { ClickLeft(); });
  m_right = connect(Right, [this] { ClickRight(); });
  m_start = connect(startButton, [this] { StartGame(); });
  m_modeLeft = connect(ModeLeft, [this] { ClickModeLeft(); });
  m_modeRight = connect(ModeRight, [this] { ClickModeRight(); });
  m_daily = connect(dailyCard, [this] { OpenDaily(); });
  // The callback is looked up at the click, so one set or replaced after Initialize is still the
  // one called.
  m_stats = connect(statsButton, [] {
    if (s_openStats) s_openStats();
  });
  m_settings = connect(settingsButton, [] {
    if (SettingsPanel::instance != nullptr) SettingsPanel::instance->Show();
  });

  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  // Has to be set before UpdateDifficultyState, which compares with it to hide the right arrow.
  // Three difficulties give 2; an empty list gives -1, and ClickRight then refuses every step
  // because 0 >= -1.
  _difficultyLastIndex = controller ? static_cast<int>(controller->difficultyInfos.size()) - 1 : 0;
  UpdateDifficultyState();
  UpdateModeState();
  UpdateDailyCard();
  // The puzzle's state arrives from the server and changes at the server's midnight.
  m_dailyRefresh = InvokeRepeating(1.0f, 1.0f, [this] { UpdateDailyCard(); });
}

void UIHome::OnShowing(const std::string&) {
  UpdateDifficultyState();
  UpdateModeState();
  UpdateDailyCard();
}

// An index outside the list is shown as the first mode, without writing that back to the
// controller. With three modes and index 2 the right arrow hides and the left one shows; with a
// single mode both hide.
void UIHome::UpdateModeState() {
  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  if (controller == nullptr || controller->modeInfos.empty()) return;
  int index = controller->SelectedModeIndex();
  const int last = static_cast<int>(controller->modeInfos.size()) - 1;
  if (index < 0 || index > last) index = 0;
  if (Mode != nullptr) Mode->SetText(LocalText::NameText("mode_", controller->modeInfos[index].modeName));
  _curModeIndex = index;
  if (ModeLeft != nullptr) ModeLeft->SetActive(index != 0);
  if (ModeRight != nullptr) ModeRight->SetActive(index != last);
}

void UIHome::StepMode(int step) {
  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  if (controller == nullptr) return;
  // Steps from the cached index, so a tap moves relative to the mode on display. The ends do not
  // wrap: at 0 a step of -1 gives -1 and is ignored.
  const int next = _curModeIndex + step;
  if (next < 0 || next >= static_cast<int>(controller->modeInfos.size())) return;
  controller->SetSelectedMode(next);
  UpdateModeState();
}

void UIHome::ClickModeLeft() {
  StepMode(-1);
}

void UIHome::ClickModeRight() {
  StepMode(1);
}

void UIHome::UpdateDailyCard() {
  // Runs every second, so each SetActive and SetText here is made only when the value really
  // differs.
  if (statsButton != nullptr && statsButton->ActiveSelf() != static_cast<bool>(s_openStats))
    statsButton->SetActive(static_cast<bool>(s_openStats));
  const bool settings = SettingsPanel::Offered() && SettingsPanel::instance != nullptr;
  if (settingsButton != nullptr && settingsButton->ActiveSelf() != settings) settingsButton->SetActive(settings);
  if (dailyCard == nullptr) return;
  // A missing state function and one that returns nothing both end as nullopt, which hides the
  // card.
  const std::optional<std::string> state = s_daily.state ? s_daily.state() : std::nullopt;
  if (dailyCard->ActiveSelf() != state.has_value()) dailyCard->SetActive(state.has_value());
  if (state && dailyState != nullptr && dailyState->GetText() != *state) dailyState->SetText(*state);
}

void UIHome::OpenDaily() {
  if (s_daily.open) s_daily.open();
}

void UIHome::UpdateDifficultyState() {
  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  if (controller == nullptr || controller->difficultyInfos.empty()) return;
  int index = controller->SelectedDifficultyIndex();
  // Same fallback as for the modes: an index out of range shows the first difficulty, and the
  // cached index follows what is shown.
  if (index < 0 || index >= static_cast<int>(controller->difficultyInfos.size())) index = 0;
  if (Difficulty != nullptr)
    Difficulty->SetText(LocalText::NameText("difficulty_", controller->difficultyInfos[index].difficultyName));
  _curDifficultyIndex = index;
  if (Left != nullptr) Left->SetActive(index != 0);
  if (Right != nullptr) Right->SetActive(index != _difficultyLastIndex);
}

void UIHome::ClickLeft() {
  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  if (controller == nullptr || _curDifficultyIndex <= 0) return;
  controller->SetSelectedDifficulty(_curDifficultyIndex - 1);
  UpdateDifficultyState();
}

void UIHome::ClickRight() {
  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  if (controller == nullptr || _curDifficultyIndex >= _difficultyLastIndex) return;
  controller->SetSelectedDifficulty(_curDifficultyIndex + 1);
  UpdateDifficultyState();
}

void UIHome::StartGame() {
  // The first true is the "back" direction: the main screen comes in from the left while home
  // leaves to the right.
  if (auto* screens = UIScreenController::Exists() ? UIScreenController::Instance() : nullptr)
    screens->Show(UIScreenController::MainScreenId, true, true);
}

}  // namespace game
