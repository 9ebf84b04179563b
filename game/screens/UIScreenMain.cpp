/*
 * Builds one list item per category at start-up and refreshes the screen each time it is shown.
 * Initialize fills categoryListItems, which OnShowing then animates and updates, so it has to run
 * first. OnShowing also decides from the controller's board state whether the continue section is
 * visible, fills in its figures and fades it in after a short delay. Both ways out lead to the
 * game screen: a category item starts a new game first, while the continue button leaves the board
 * as it is.
 */
#include "game/screens/UIScreenMain.h"

#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/WordSearchController.h"
#include "game/screens/CategoryListItem.h"
#include "game/screens/ClockText.h"
#include "game/screens/LocalText.h"
#include "game/screens/ScreenSounds.h"
#include "game/screens/UIScreenController.h"

namespace game {

UIScreenMain::UIScreenMain() {
  id = UIScreenController::MainScreenId;
}

void UIScreenMain::ReadFields(const engine::TemplateFields& fields) {
  UIScreen::ReadFields(fields);
  categoryListContainer = fields.Object("categoryListContainer");
  categoryListItemPrefab = fields.String("categoryListItemPrefab", categoryListItemPrefab);
  scrollRect = fields.ComponentRef<engine::ScrollRect>("scrollRect");
  continueHeader = fields.Object("continueHeader");
  continueContent = fields.Object("continueContent");
  continueItemCanvasGroup = fields.ComponentRef<engine::CanvasGroup>("continueItemCanvasGroup");
  continueIconImage = fields.ComponentRef<engine::Image>("continueIconImage");
  continueCategoryText = fields.ComponentRef<engine::Text>("continueCategoryText");
  continueWordsFoundText = fields.ComponentRef<engine::Text>("continueWordsFoundText");
  continueTimeLeftText = fields.ComponentRef<engine::Text>("continueTimeLeftText");
  continueButton = fields.Object("continueButton");
}

void UIScreenMain::Initialize() {
  if (continueButton != nullptr)
    if (auto* button = continueButton->GetComponent<engine::Button>())
      m_continue = button->onClick.Connect([this] {
        ScreenSounds::Click();
        OnContinueButtonClicked();
      });
  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  engine::Engine* engine = GetEngine();
  // Comes after the continue button is connected, so that button works even when the list cannot
  // be built.
  if (controller == nullptr || categoryListContainer == nullptr || engine == nullptr) {
    wslog::Error("[UIScreenMain] The category list cannot be built (no controller, container or engine).");
    return;
  }
  for (std::size_t i = 0; i < controller->categoryInfos.size(); ++i) {
    engine::GameObject* object =
        engine->Templates().Instantiate(categoryListItemPrefab, *categoryListContainer);
    auto* item = object ? object->GetComponent<CategoryListItem>() : nullptr;
    // All items come from the same template, so a failure ends the loop instead of repeating the
    // error for each category. The unusable object is destroyed; items already made stay.
    if (item == nullptr) {
      wslog::Error("[UIScreenMain] The template ", categoryListItemPrefab, " gives no CategoryListItem.");
      if (object != nullptr) object->Destroy();
      return;
    }
    const CategoryInfo& category = controller->categoryInfos[i];
    object->SetName("category_" + std::to_string(i));
    // The position in categoryInfos is what a click hands back and what StartCategory receives, so
    // items have to be set up with the index of their own category.
    item->Setup(category.categoryName, category.categoryIcon, static_cast<int>(i),
                [this](int index) { OnCategoryListItemClicked(index); });
    categoryListItems.push_back(item);
  }
}

void UIScreenMain::OnShowing(const std::string&) {
  if (scrollRect != nullptr) {
    // A list still coasting from an earlier swipe would drift off the position set next.
    scrollRect->StopMovement();
    scrollRect->SetVerticalNormalizedPosition(1.0f);
  }
  // Each item starts a little later than the one before: item 0 gets 0.2 and item 4 gets 0.2 + 4 *
  // 0.05 = 0.4.
  for (std::size_t i = 0; i < categoryListItems.size(); ++i)
    categoryListItems[i]->StartShowAnimation(0.2f + 0.05f * static_cast<float>(i));

  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  const bool showContinue = controller != nullptr && controller->ActiveBoardState == BoardState::BoardActive;
  if (continueHeader != nullptr) continueHeader->SetActive(showContinue);
  if (continueContent != nullptr) continueContent->SetActive(showContinue);
  if (showContinue) {
    if (const CategoryInfo* category = controller->ActiveCategory()) {
      if (continueIconImage != nullptr) continueIconImage->SetSprite(category->categoryIcon);
      if (continueCategoryText != nullptr)
        continueCategoryText->SetText(LocalText::NameText("category_", category->categoryName));
    }
    // Without a board object the total falls back to 0, so the text still has a value to show.
    const std::size_t total = controller->ActiveBoard ? controller->ActiveBoard->usedWords.size() : 0;
    if (continueWordsFoundText != nullptr)
      continueWordsFoundText->SetText(LocalText::Format(
          "main_words_found", "Words Found: {0}/{1}", {std::to_string(controller->FoundWords.size()), std::to_string(total)}));
    if (continueTimeLeftText != nullptr) {
      const bool timed = controller->IsTimedMode();
      // The text's whole object is switched, on as well as off, because the mode can differ from
      // the last time the screen was shown.
      continueTimeLeftText->GetGameObject().SetActive(timed);
      if (timed)
        continueTimeLeftText->SetText(LocalText::Format("main_time_left", "Time Left: {0}",
                                                        {ClockText::Format(controller->TimeLeftInSeconds())}));
    }
    if (continueItemCanvasGroup != nullptr) {
      // Made invisible at once, so the section is not seen at full strength during the delay
      // before the fade.
      continueItemCanvasGroup->alpha = 0.0f;
      // A fade still waiting from an earlier showing is dropped, otherwise two would run for this
      // one.
      if (m_fade != 0) Cancel(m_fade);
      auto fade = [this] {
        // The id is spent once the callback runs; clearing it keeps the next showing from
        // cancelling a finished schedule.
        m_fade = 0;
        // When the tween cannot start, alpha jumps to 1, since the section would otherwise stay
        // invisible.
        if (!engine::Tween::CanvasGroupAlpha(continueItemCanvasGroup->GetGameObject(),
                                             engine::TweenStyle::EaseOut, 0.0f, 1.0f, 400))
          continueItemCanvasGroup->alpha = 1.0f;
      };
      m_fade = Invoke(0.2f, fade);
      // An id of 0 means that nothing was scheduled, so the fade is started directly rather than
      // leaving alpha at 0.
      if (m_fade == 0) fade();
    }
  }
  for (CategoryListItem* item : categoryListItems) item->UpdateShow();
}

void UIScreenMain::OnCategoryListItemClicked(int index) {
  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  if (controller == nullptr) return;
  // Has to come before Show, which can call the game screen's OnShowing at once; the chosen
  // category must be started by then.
  controller->StartCategory(index);
  if (auto* screens = UIScreenController::Exists() ? UIScreenController::Instance() : nullptr)
    screens->Show(UIScreenController::GameScreenId, false, true);
}

void UIScreenMain::OnContinueButtonClicked() {
  if (auto* screens = UIScreenController::Exists() ? UIScreenController::Instance() : nullptr)
    screens->Show(UIScreenController::GameScreenId, false, true);
}

}  // namespace game
