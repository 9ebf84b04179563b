/*
 * Keeps the live text panels in one shared list so that other code can look one up by id, then
 * fill and open it with one call. A panel joins the list when constructed and leaves it when
 * destroyed, while its id normally comes later from the template fields. Opening and closing go
 * through the Popup on the panel's own object; without one, only the texts change.
 */
#include "game/screens/TextPanel.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/tween/Popup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/ScreenSounds.h"

namespace game {

std::vector<TextPanel*>& TextPanel::All() {
  // Built on the first call, so the list exists before the first panel adds itself.
  static std::vector<TextPanel*> panels;
  return panels;
}

TextPanel* TextPanel::Find(const std::string& id) {
  for (TextPanel* panel : All())
    if (panel->panelId == id) return panel;
  // With duplicate ids, the panel constructed first wins.
  return nullptr;
}

TextPanel::TextPanel() {
  All().push_back(this);
}

TextPanel::~TextPanel() {
  auto& all = All();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void TextPanel::ReadFields(const engine::TemplateFields& fields) {
  panelId = fields.String("panelId", panelId);
  titleText = fields.ComponentRef<engine::Text>("titleText");
  bodyText = fields.ComponentRef<engine::Text>("bodyText");
  closeButton = fields.Object("closeButton");
  closeLabel = fields.ComponentRef<engine::Text>("closeLabel");
}

void TextPanel::Start() {
  if (closeButton != nullptr)
    if (auto* button = closeButton->GetComponent<engine::Button>())
      m_close = button->onClick.Connect([this] {
        ScreenSounds::Click();
        Hide();
      });
}

engine::Popup* TextPanel::Popup() const {
  return GetGameObject().GetComponent<engine::Popup>();
}

void TextPanel::Show(const std::string& title, const std::string& body, const std::string& closeCaption) {
  if (titleText != nullptr) titleText->SetText(title);
  if (bodyText != nullptr) bodyText->SetText(body);
  if (closeLabel != nullptr) closeLabel->SetText(closeCaption);
  if (auto* popup = Popup()) popup->Show(true);
}

void TextPanel::Hide() {
  if (auto* popup = Popup()) popup->Hide(true);
}

bool TextPanel::IsShown() const {
  const auto* popup = Popup();
  return popup != nullptr && popup->IsDisplayed;
}

}  // namespace game
