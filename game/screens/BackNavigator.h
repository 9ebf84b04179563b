#pragma once
// What the back key does: it closes the topmost thing first and only then
// steps back one screen. In order: a view of the cash side (through the
// hook), the quit question, the coin shop, the "Coins added!" popup, a
// popup of the game screen, then game -> main -> home; on the home screen
// it asks before quitting. The board in progress is saved on quitting, as
// on any other exit.
// Template fields: "quitPopup" (object with an engine Popup), "quitYes",
// "quitNo" (buttons).

#include <functional>

#include "core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Popup;
}  // namespace engine

namespace game {

class BackNavigator : public engine::Behaviour {
 public:
  engine::Popup* quitPopup = nullptr;
  engine::GameObject* quitYes = nullptr;
  engine::GameObject* quitNo = nullptr;

  // Closes the topmost view of the cash side; false when none is open.
  // Returns the handler it replaces.
  static std::function<bool()> SetOverlayBack(std::function<bool()> closeTopView);

  // One press of the back key; what it did, for tests and logs.
  enum class Step { None, ClosedView, ClosedQuestion, ClosedShop, ClosedPopup, PreviousScreen, AskedToQuit };
  Step Back();
  void Quit();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;

 private:
  engine::ScopedConnection m_back;
  engine::ScopedConnection m_yes;
  engine::ScopedConnection m_no;
};

}  // namespace game
