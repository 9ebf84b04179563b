/*
 * Fills three captions and shows or hides them through the Popup component on the same object.
 * ReadFields has to bind the template's parts before Start can connect the close button to Hide. A
 * part that is absent has its step skipped.
 */
#include "game/screens/DailyPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/tween/Popup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/ScreenSounds.h"

namespace game {

DailyPanel* DailyPanel::instance = nullptr;

DailyPanel::DailyPanel() {
  // The first panel alive keeps the pointer; a second one does not replace it, and the destructor
  // clears it only for its owner.
  if (instance == nullptr) instance = this;
}

DailyPanel::~DailyPanel() {
  if (instance == this) instance = nullptr;
}

void DailyPanel::ReadFields(const engine::TemplateFields& fields) {
  titleText = fields.ComponentRef<engine::Text>("titleText");
  bodyText = fields.ComponentRef<engine::Text>("bodyText");
  closeButton = fields.Object("closeButton");
  closeLabel = fields.ComponentRef<engine::Text>("closeLabel");
}

void DailyPanel::Start() {
  // The handler captures this, so the connection is kept in the panel's own m_close.
  if (closeButton != nullptr)
    if (auto* button = closeButton->GetComponent<engine::Button>())
      m_close = button->onClick.Connect([this] {
        ScreenSounds::Click();
        Hide();
      });
}

engine::Popup* DailyPanel::Popup() const {
  return GetGameObject().GetComponent<engine::Popup>();
}

void DailyPanel::Show(const std::string& title, const std::string& body, const std::string& closeCaption) {
  if (titleText != nullptr) titleText->SetText(title);
  if (bodyText != nullptr) bodyText->SetText(body);
  if (closeLabel != nullptr) closeLabel->SetText(closeCaption);
  if (auto* popup = Popup()) popup->Show(true);
}

void DailyPanel::Hide() {
  if (auto* popup = Popup()) popup->Hide(true);
}

bool DailyPanel::IsShown() const {
  const auto* popup = Popup();
  return popup != nullptr && popup->IsDisplayed;
}

}  // namespace game
