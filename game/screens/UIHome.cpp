#include "game/screens/UIHome.h"

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/WordSearchController.h"
#include "game/screens/ScreenSounds.h"
#include "game/screens/UIScreenController.h"

namespace game {

UIHome* UIHome::instance = nullptr;

UIHome::UIHome() {
  id = UIScreenController::HomeScreenId;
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
}

void UIHome::Initialize() {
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

  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  _difficultyLastIndex = controller ? static_cast<int>(controller->difficultyInfos.size()) - 1 : 0;
  UpdateDifficultyState();
}

void UIHome::OnShowing(const std::string&) {
  UpdateDifficultyState();
}

void UIHome::UpdateDifficultyState() {
  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  if (controller == nullptr || controller->difficultyInfos.empty()) return;
  int index = controller->SelectedDifficultyIndex();
  if (index < 0 || index >= static_cast<int>(controller->difficultyInfos.size())) index = 0;
  if (Difficulty != nullptr) Difficulty->SetText(controller->difficultyInfos[index].difficultyName);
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
  if (auto* screens = UIScreenController::Exists() ? UIScreenController::Instance() : nullptr)
    screens->Show(UIScreenController::MainScreenId, true, true);
}

}  // namespace game
