#pragma once
// A panel over the screens with a title, lines of text and a close button
// (the daily puzzle's result and ranking, the statistics). Found by its id.
// Template fields: "panelId"; object paths "titleText", "bodyText",
// "closeButton", "closeLabel" (Texts but the button); the Popup on the same object.

#include <string>
#include <vector>

#include "core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Popup;
class Text;
}  // namespace engine

namespace game {

class TextPanel : public engine::Behaviour {
 public:
  // The panel with this id in the scene; null when there is none.
  [[nodiscard]] static TextPanel* Find(const std::string& id);

  std::string panelId;

  engine::Text* titleText = nullptr;
  engine::Text* bodyText = nullptr;
  engine::GameObject* closeButton = nullptr;
  engine::Text* closeLabel = nullptr;

  TextPanel();
  ~TextPanel() override;

  void Show(const std::string& title, const std::string& body, const std::string& closeCaption);
  void Hide();
  [[nodiscard]] bool IsShown() const;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;

 private:
  engine::Popup* Popup() const;
  static std::vector<TextPanel*>& All();
  engine::ScopedConnection m_close;
};

}  // namespace game
