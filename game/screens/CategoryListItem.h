#pragma once
// One entry of the category list: icon, name and how many boards the
// player completed in it at the selected difficulty; rises into place when
// the list is shown.
// Template fields (object paths): "itemUI" (the part that animates),
// "itemCanvasGroup", "categoryNameText", "categoryIconImage",
// "playerCountText", "button".

#include <functional>
#include <string>

#include "core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class CategoryListItem : public engine::Behaviour {
 public:
  static constexpr int animDuration = 400;  // ms
  static constexpr float animStartY = -150.0f;
  static constexpr float animStartScale = 0.8f;

  engine::GameObject* itemUI = nullptr;
  engine::CanvasGroup* itemCanvasGroup = nullptr;
  engine::Text* categoryNameText = nullptr;
  engine::Image* categoryIconImage = nullptr;
  engine::Text* playerCountText = nullptr;
  engine::GameObject* button = nullptr;
  int index = 0;
  std::function<void(int)> onButtonClicked;

  void Setup(const std::string& categoryName, const std::string& categoryIcon, int index,
             std::function<void(int)> onButtonClicked);
  void UpdateShow();
  void OnClicked();
  // Starts the entry's rise after animDelay seconds (at once when 0).
  void StartShowAnimation(float animDelay);
  // "You have completed n levels." ("1 level.") for a category at the selected difficulty.
  [[nodiscard]] static std::string CompletedText(const std::string& categoryName);

  void ReadFields(const engine::TemplateFields& fields) override;

 private:
  void Animate();
  engine::ScopedConnection m_click;
  engine::ScheduleId m_pending = 0;
  std::string m_categoryName;  // as configured (the label shows its text)
};

}  // namespace game
