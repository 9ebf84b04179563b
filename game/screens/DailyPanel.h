#pragma once
// The daily puzzle's panel over the screens: a title, lines of text (the
// solve time, the streak, today's ranking, or what went wrong) and a close
// button. Registers itself as the static instance when created.
// Template fields (object paths): "titleText", "bodyText", "closeButton",
// "closeLabel" (Texts but the button); the Popup on the same object.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Popup;
class Text;
}  // namespace engine

namespace game {

class DailyPanel : public engine::Behaviour {
 public:
  static DailyPanel* instance;

  engine::Text* titleText = nullptr;
  engine::Text* bodyText = nullptr;
  engine::GameObject* closeButton = nullptr;
  engine::Text* closeLabel = nullptr;

  DailyPanel();
  ~DailyPanel() override;

  void Show(const std::string& title, const std::string& body, const std::string& closeCaption);
  void Hide();
  [[nodiscard]] bool IsShown() const;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;

 private:
  engine::Popup* Popup() const;
  engine::ScopedConnection m_close;
};

}  // namespace game
