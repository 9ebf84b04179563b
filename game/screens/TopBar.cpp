/*
 * Keeps the bar above the screens in step with the screen controller and the word search
 * controller. Start connects to their events and then catches up with the current screen. Screen
 * switches move the back button, swap the main and game parts and tell the ad service whether a
 * game is on; board changes and found words refresh the texts. The clock alone is polled, once per
 * Update. Both controllers are looked up again at each use, and the work that needs an absent one
 * is skipped.
 */
#include "game/screens/TopBar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/IAdService.h"
#include "game/WordSearchController.h"
#include "game/screens/ClockText.h"
#include "game/screens/LocalText.h"
#include "game/screens/UIScreenController.h"

namespace game {

void TopBar::ReadFields(const engine::TemplateFields& fields) {
  backButton = fields.Object("backButton");
  mainScreenContent = fields.Object("mainScreenContent");
  gameScreenContent = fields.Object("gameScreenContent");
  categoryIconImage = fields.ComponentRef<engine::Image>("categoryIconImage");
  categoryNameText = fields.ComponentRef<engine::Text>("categoryNameText");
  wordsFoundText = fields.ComponentRef<engine::Text>("wordsFoundText");
  timeLeftText = fields.ComponentRef<engine::Text>("timeLeftText");
  progress = fields.ComponentRef<engine::Image>("progress");
  bg = fields.Object("bg");
  shopButton = fields.Object("shopButton");
  backShownX = fields.Float("backShownX", backShownX);
  backHiddenX = fields.Float("backHiddenX", backHiddenX);
}

void TopBar::Start() {
  if (auto* screens = UIScreenController::Exists() ? UIScreenController::Instance() : nullptr)
    m_switching = screens->OnSwitchingScreens.Connect(
        [this](std::string from, std::string to, bool overlay) { OnSwitchingScreens(from, to, overlay); });
  if (auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr) {
    // Both events lead to the same full refresh, so the count and the category are read from the
    // controller and no copy is kept here that could go stale.
    m_stateChanged = controller->OnBoardStateChanged.Connect([this] { UpdateGameUI(); });
    m_wordFound = controller->OnWordFound.Connect([this] { UpdateGameUI(); });
  }
  if (backButton != nullptr)
    if (auto* button = backButton->GetComponent<engine::Button>())
      m_backClick = button->onClick.Connect([this] { OnBackButtonClicked(); });
  if (shopButton != nullptr)
    if (auto* button = shopButton->GetComponent<engine::Button>())
      m_shopClick = button->onClick.Connect([this] { OpenShop(); });
  // The first screen may have been shown before this bar listened.
  auto* screens = UIScreenController::Exists() ? UIScreenController::Instance() : nullptr;
  // An empty id means no screen has been shown yet; then the texts alone are refreshed, and the
  // main and game parts stay as they are until the first switch.
  if (screens != nullptr && !screens->CurrentScreenId().empty())
    ShowContentFor(screens->CurrentScreenId());
  else
    UpdateGameUI();
  if (auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr)
    controller->AdService().ShowBannerAd();
}

void TopBar::UpdateGameUI() {
  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  if (controller == nullptr) return;
  // Sets the loading text or clears the old count first; the block further down writes the new
  // count only when a board exists and is not being generated. Without the clearing, a count from
  // the last board would stay when there is no active board.
  if (wordsFoundText != nullptr)
    wordsFoundText->SetText(controller->ActiveBoardState == BoardState::Generating
                                ? LocalText::Lookup("topbar_loading_board", "Loading Board")
                                : "");
  if (const CategoryInfo* category = controller->ActiveCategory()) {
    if (categoryIconImage != nullptr) categoryIconImage->SetSprite(category->categoryIcon);
    if (categoryNameText != nullptr) categoryNameText->SetText(LocalText::NameText("category_", category->categoryName));
  }
  // With 3 words found out of 8 on the board, the default text reads "Found: 3/8".
  if (controller->ActiveBoard && wordsFoundText != nullptr &&
      controller->ActiveBoardState != BoardState::Generating) {
    wordsFoundText->SetText(LocalText::Format("topbar_found", "Found: {0}/{1}",
                                              {std::to_string(controller->FoundWords.size()),
                                               std::to_string(controller->ActiveBoard->usedWords.size())}));
  }
  // The clock and its progress bar are hidden as a pair in untimed modes, where UpdateClock
  // returns early and would leave their last values on view.
  const bool timed = controller->IsTimedMode();
  if (timeLeftText != nullptr) timeLeftText->GetGameObject().SetActive(timed);
  if (progress != nullptr) progress->GetGameObject().SetActive(timed);
  UpdateClock();
}

void TopBar::UpdateClock() {
  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  if (controller == nullptr || !controller->IsTimedMode()) return;
  const int s = controller->TimeLeftInSeconds();
  if (timeLeftText != nullptr) timeLeftText->SetText(ClockText::Format(s));
  if (progress != nullptr) {
    const DifficultyInfo* difficulty = controller->ActiveDifficulty();
    // A missing difficulty gives a start time of 0, which the next line shows as an empty bar
    // instead of dividing by zero.
    const float start = difficulty != nullptr ? difficulty->timedModeStartTime : 0.0f;
    // With a start time of 120 and 90 seconds left the bar is 0.75 full. Bought time can lift the
    // clock above the start, say to 150, and the clamp then holds the bar at 1.
    progress->fillAmount = start > 0 ? std::clamp(static_cast<float>(s) / start, 0.0f, 1.0f) : 0.0f;
  }
}

void TopBar::Update() {
  UpdateClock();
}

// Goes one level up at a time: game to main, main to home. On other screens a click does nothing.
void TopBar::OnBackButtonClicked() {
  auto* screens = UIScreenController::Exists() ? UIScreenController::Instance() : nullptr;
  if (screens == nullptr) return;
  const std::string current = screens->CurrentScreenId();
  if (current == UIScreenController::GameScreenId)
    screens->Show(UIScreenController::MainScreenId, true, true);
  else if (current == UIScreenController::MainScreenId)
    screens->Show(UIScreenController::HomeScreenId, true, true);
}

void TopBar::OpenShop() {
  if (auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr)
    controller->ShowShop();
}

// Each part is active on its own screen only, so both are off on the home screen. The refresh
// comes last, so the part just switched on shows current values.
void TopBar::ShowContentFor(const std::string& screenId) {
  if (gameScreenContent != nullptr)
    gameScreenContent->SetActive(screenId == UIScreenController::GameScreenId);
  if (mainScreenContent != nullptr)
    mainScreenContent->SetActive(screenId == UIScreenController::MainScreenId);
  UpdateGameUI();
}

void TopBar::OnSwitchingScreens(const std::string& from, const std::string& to, bool overlay) {
  (void)overlay;
  // The speed is used as the tween's length in milliseconds, so that the button moves in time with
  // the screens; 400 stands in when there is no screen controller.
  const float speed = UIScreenController::Exists() ? UIScreenController::Instance()->animationSpeed : 400.0f;
  const auto ms = static_cast<std::int64_t>(speed);
  if (from == UIScreenController::HomeScreenId && to == UIScreenController::MainScreenId) {
    // If the tween call returns false, the button is put at its end position directly, so it never
    // stays out of reach on the main screen. The opposite branch does the same with the two
    // positions swapped.
    if (backButton != nullptr &&
        !engine::Tween::PositionX(*backButton, engine::TweenStyle::EaseOut, backHiddenX, backShownX, ms))
      backButton->Transform().anchoredPosition.x = backShownX;
    if (bg != nullptr) bg->SetActive(true);
  } else if (from == UIScreenController::MainScreenId && to == UIScreenController::HomeScreenId) {
    if (backButton != nullptr &&
        !engine::Tween::PositionX(*backButton, engine::TweenStyle::EaseOut, backShownX, backHiddenX, ms))
      backButton->Transform().anchoredPosition.x = backHiddenX;
    if (bg != nullptr) bg->SetActive(false);
  } else if (from != UIScreenController::MainScreenId && from != UIScreenController::GameScreenId) {
    if (backButton != nullptr) {
      // A slide still running would go on writing x and undo the position set on the next line.
      engine::Tween::Stop(*backButton, engine::TweenType::PositionX);
      backButton->Transform().anchoredPosition.x = backHiddenX;
    }
  }
  // Done before the controller check below, so the bar's parts change even when there is no word
  // search controller.
  ShowContentFor(to);

  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  if (controller == nullptr) return;
  // Only crossing the edge of the game screen counts: game to main clears the in-game flag and
  // then asks for an interstitial, while game to game does neither.
  if (from == UIScreenController::GameScreenId && to != UIScreenController::GameScreenId) {
    controller->AdService().SetIsInGame(false);
    controller->AdService().ShowInterstitialAdProb2();
  } else if (to == UIScreenController::GameScreenId && from != UIScreenController::GameScreenId) {
    controller->AdService().SetIsInGame(true);
  }
}

}  // namespace game
