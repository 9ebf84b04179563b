/*
 * Turns one press of the back key into a single step, by trying a fixed sequence of things to
 * close and returning at the first that applies. Start connects the key and the two answers of the
 * quit question, and each route out of the program goes through Quit. The handler for overlays is
 * shared by the whole process, not owned by one navigator.
 */
#include "game/screens/BackNavigator.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/input/InputSystem.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/tween/Popup.h"
#include "engine/ui/Button.h"
#include "game/WordSearchController.h"
#include "game/screens/ScreenSounds.h"
#include "game/screens/UIGameScreen.h"
#include "game/screens/UIScreenController.h"

namespace game {

namespace {
// Empty until a handler is set, in which case Back skips straight to the quit question.
std::function<bool()> g_overlayBack;

// An object without a Popup component counts as displayed as soon as it is active in the
// hierarchy; with one, the popup must also say so.
bool Displayed(const engine::GameObject* object) {
  if (object == nullptr || !object->ActiveInHierarchy()) return false;
  const auto* popup = object->GetComponent<engine::Popup>();
  return popup == nullptr || popup->IsDisplayed;
}
}  // namespace

std::function<bool()> BackNavigator::SetOverlayBack(std::function<bool()> closeTopView) {
  // The old handler is handed back so that a caller can restore it later.
  return std::exchange(g_overlayBack, std::move(closeTopView));
}

void BackNavigator::ReadFields(const engine::TemplateFields& fields) {
  quitPopup = fields.ComponentRef<engine::Popup>("quitPopup");
  quitYes = fields.Object("quitYes");
  quitNo = fields.Object("quitNo");
}

void BackNavigator::Start() {
  if (engine::Engine* eng = GetEngine()) m_back = eng->Input().OnBack.Connect([this] { (void)Back(); });
  auto connect = [](engine::GameObject* object, std::function<void()> fn) -> engine::Connection {
    auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    // A missing object or button yields an empty connection, so the template may leave either out.
    if (button == nullptr) return {};
    return button->onClick.Connect([fn = std::move(fn)] {
      ScreenSounds::Click();
      fn();
    });
  };
  m_yes = connect(quitYes, [this] { Quit(); });
  m_no = connect(quitNo, [this] {
    if (quitPopup != nullptr) quitPopup->Hide(true);
  });
}

// None is returned both for a press ignored during a slide and for a direct quit, so it does not
// mean that nothing happened.
BackNavigator::Step BackNavigator::Back() {
  if (g_overlayBack && g_overlayBack()) return Step::ClosedView;
  if (quitPopup != nullptr && quitPopup->IsDisplayed) {
    quitPopup->Hide(true);
    return Step::ClosedQuestion;
  }
  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  if (controller != nullptr && controller->isShowShop) {
    controller->CloseShop();
    return Step::ClosedShop;
  }
  if (controller != nullptr && Displayed(controller->finishWatchAdsPopup)) {
    controller->CloseFinishWatchAds();
    return Step::ClosedPopup;
  }
  auto* screens = UIScreenController::Exists() ? UIScreenController::Instance() : nullptr;
  if (screens == nullptr) {
    Quit();
    return Step::None;
  }
  if (screens->isAnimating) return Step::None;  // a slide is under way: the press is not lost, just early
  const std::string current = screens->CurrentScreenId();
  if (current == UIScreenController::GameScreenId) {
    auto* game = dynamic_cast<UIGameScreen*>(screens->FindScreen(current));
    // An open popup uses up the press; the game screen is left only when there was none to close.
    if (game != nullptr && game->CloseTopPopup()) return Step::ClosedPopup;
    screens->Show(UIScreenController::MainScreenId, true, true);
    return Step::PreviousScreen;
  }
  if (current == UIScreenController::MainScreenId) {
    screens->Show(UIScreenController::HomeScreenId, true, true);
    return Step::PreviousScreen;
  }
  // Any screen other than game and main gets here, not just home.
  if (quitPopup == nullptr) {
    wslog::Warning("[BackNavigator] No quit question to ask; quitting.");
    Quit();
    return Step::None;
  }
  quitPopup->Show(true);
  return Step::AskedToQuit;
}

// Saving comes first, while the controller is still there to write the board.
void BackNavigator::Quit() {
  if (auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr)
    controller->Save();
  if (engine::Engine* eng = GetEngine()) eng->Quit();
}

}  // namespace game
