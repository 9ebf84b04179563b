/*
 * Fills one entry of a category list and plays its entrance. Setup stores the configured name,
 * sets the texts and icon and connects the click; UpdateShow redoes the texts from that stored
 * name. StartShowAnimation puts the entry in its starting pose and then runs Animate, at once or
 * after a delay. At most one delayed start is pending, tracked by its schedule id.
 */
#include "game/screens/CategoryListItem.h"

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/WordSearchController.h"
#include "game/screens/CompletionCounter.h"
#include "game/screens/LocalText.h"
#include "game/screens/ScreenSounds.h"

namespace game {

void CategoryListItem::ReadFields(const engine::TemplateFields& fields) {
  itemUI = fields.Object("itemUI");
  itemCanvasGroup = fields.ComponentRef<engine::CanvasGroup>("itemCanvasGroup");
  categoryNameText = fields.ComponentRef<engine::Text>("categoryNameText");
  categoryIconImage = fields.ComponentRef<engine::Image>("categoryIconImage");
  playerCountText = fields.ComponentRef<engine::Text>("playerCountText");
  button = fields.Object("button");
}

std::string CategoryListItem::CompletedText(const std::string& categoryName) {
  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  const DifficultyInfo* difficulty = controller ? controller->SelectedDifficulty() : nullptr;
  // Without a controller or a selected difficulty the count is 0, which takes the plural form, as
  // every number but 1 does.
  const int count =
      difficulty ? CompletionCounter::CategoryCount(categoryName, difficulty->difficultyName) : 0;
  return count == 1 ? LocalText::Format("category_completed_one", "You have completed {0} level.", {"1"})
                    : LocalText::Format("category_completed_many", "You have completed {0} levels.",
                                        {std::to_string(count)});
}

void CategoryListItem::Setup(const std::string& categoryName, const std::string& categoryIcon, int newIndex,
                             std::function<void(int)> clicked) {
  // The untranslated name is kept because the label only holds the displayed text, which cannot
  // serve as a key for the next lookup.
  m_categoryName = categoryName;
  if (categoryNameText != nullptr) categoryNameText->SetText(LocalText::NameText("category_", categoryName));
  if (categoryIconImage != nullptr) categoryIconImage->SetSprite(categoryIcon);
  index = newIndex;
  onButtonClicked = std::move(clicked);
  if (playerCountText != nullptr) playerCountText->SetText(CompletedText(categoryName));
  // An entry without a separate button object is clickable through its own object.
  engine::GameObject* target = button != nullptr ? button : &GetGameObject();
  if (auto* b = target->GetComponent<engine::Button>())
    m_click = b->onClick.Connect([this] {
      ScreenSounds::Click();
      OnClicked();
    });
}

void CategoryListItem::UpdateShow() {
  // Covers an entry whose Setup never ran: the label's text is taken as the name once, before the
  // next line overwrites it.
  if (m_categoryName.empty() && categoryNameText != nullptr) m_categoryName = categoryNameText->GetText();
  if (categoryNameText != nullptr) categoryNameText->SetText(LocalText::NameText("category_", m_categoryName));
  if (playerCountText != nullptr) playerCountText->SetText(CompletedText(m_categoryName));
}

void CategoryListItem::OnClicked() {
  if (onButtonClicked) onButtonClicked(index);
}

void CategoryListItem::StartShowAnimation(float animDelay) {
  engine::GameObject& ui = itemUI != nullptr ? *itemUI : GetGameObject();
  // Tweens left from an earlier showing would go on writing over the pose set below.
  engine::Tween::StopAll(ui);
  ui.Transform().anchoredPosition.y = animStartY;
  ui.Transform().localScale = {animStartScale, animStartScale};
  engine::CanvasGroup& group =
      itemCanvasGroup != nullptr ? *itemCanvasGroup : ui.GetOrAddComponent<engine::CanvasGroup>();
  // The pose is applied before the delay, so a waiting entry stays invisible and does not flash in
  // its final place.
  group.alpha = 0.0f;
  // Restarting during the delay drops the earlier start; otherwise the entry would animate twice.
  if (m_pending != 0) Cancel(m_pending);
  m_pending = 0;
  if (animDelay <= 0.0f) {
    Animate();
    return;
  }
  m_pending = Invoke(animDelay, [this] {
    // The schedule has fired, so its id is cleared to keep a later restart from cancelling a stale
    // one.
    m_pending = 0;
    Animate();
  });
  if (m_pending == 0) Animate();  // not in a live scene
}

void CategoryListItem::Animate() {
  engine::GameObject& ui = itemUI != nullptr ? *itemUI : GetGameObject();
  const auto style = engine::TweenStyle::EaseOut;
  // The result of this one tween stands for all four: if it could not start, the final pose is set
  // directly below.
  const bool ok = engine::Tween::PositionY(ui, style, animStartY, 0.0f, animDuration) != nullptr;
  engine::Tween::ScaleX(ui, style, animStartScale, 1.0f, animDuration);
  engine::Tween::ScaleY(ui, style, animStartScale, 1.0f, animDuration);
  // The group may sit on a different object from the one that moves, so the fade is started on the
  // group's own object.
  engine::GameObject& groupObject = itemCanvasGroup != nullptr ? itemCanvasGroup->GetGameObject() : ui;
  engine::Tween::CanvasGroupAlpha(groupObject, style, 0.0f, 1.0f, animDuration);
  if (!ok) {  // not in a live scene: land at once
    ui.Transform().anchoredPosition.y = 0.0f;
    ui.Transform().localScale = {1.0f, 1.0f};
    if (auto* group = groupObject.GetComponent<engine::CanvasGroup>()) group->alpha = 1.0f;
  }
}

}  // namespace game
