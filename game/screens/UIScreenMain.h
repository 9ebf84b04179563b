#pragma once
// The category screen: the list of categories (each starts a new game) and,
// while a board is in play, the continue section that goes back to it.
// Template fields (object paths unless noted): "categoryListContainer",
// "categoryListItemPrefab" (template path), "scrollRect", "continueHeader",
// "continueContent", "continueItemCanvasGroup", "continueIconImage",
// "continueCategoryText", "continueWordsFoundText", "continueTimeLeftText",
// "continueButton".

#include <string>
#include <vector>

#include "core/Event.h"
#include "game/screens/UIScreen.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class CategoryListItem;

class UIScreenMain : public UIScreen {
 public:
  engine::GameObject* categoryListContainer = nullptr;
  std::string categoryListItemPrefab = "Prefabs/Game/CategoryListItem";
  engine::ScrollRect* scrollRect = nullptr;
  engine::GameObject* continueHeader = nullptr;
  engine::GameObject* continueContent = nullptr;
  engine::CanvasGroup* continueItemCanvasGroup = nullptr;
  engine::Image* continueIconImage = nullptr;
  engine::Text* continueCategoryText = nullptr;
  engine::Text* continueWordsFoundText = nullptr;
  engine::Text* continueTimeLeftText = nullptr;
  engine::GameObject* continueButton = nullptr;
  std::vector<CategoryListItem*> categoryListItems;

  UIScreenMain();

  void Initialize() override;
  void OnShowing(const std::string& data) override;
  void OnCategoryListItemClicked(int index);
  void OnContinueButtonClicked();

  void ReadFields(const engine::TemplateFields& fields) override;

 private:
  engine::ScopedConnection m_continue;
  engine::ScheduleId m_fade = 0;
};

}  // namespace game
