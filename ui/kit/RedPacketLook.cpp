#include "ui/kit/RedPacketLook.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"

namespace redlook {

engine::GameObject& RedCard(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                            engine::Vector2 position) {
  engine::GameObject& rim = uikit::Panel(parent, name, size, position, kGold, 32);
  engine::GameObject& card = uikit::Panel(rim, "Face", {size.x - 12, size.y - 12}, {0, 0}, kRed, 28);
  // The envelope's flap: a deeper red band across the top.
  const float flap = std::min(150.0f, size.y / 2);
  uikit::Panel(card, "Flap", {size.x - 12, flap}, {0, (size.y - 12 - flap) / 2}, kDeepRed, 28);
  return rim;
}

engine::Button& GoldButton(engine::GameObject& parent, const std::string& name, const std::string& text,
                           engine::Vector2 size, engine::Vector2 position) {
  engine::Button& button = uikit::MakeButton(parent, name, text, size, position, kGold);
  if (auto* label = button.GetGameObject().GetComponentInChildren<engine::Text>()) label->color = kDeepRed;
  return button;
}

void SetButtonText(engine::GameObject* button, const std::string& text) {
  if (button == nullptr) return;
  if (auto* label = button->GetComponentInChildren<engine::Text>()) label->SetText(text);
}

engine::GameObject& Emblem(engine::GameObject& parent, const std::string& name, float diameter,
                           engine::Vector2 position) {
  engine::GameObject& emblem =
      uikit::Panel(parent, name, {diameter, diameter}, position, kGold, diameter / 2);
  uikit::Label(emblem, "Mark", "$", static_cast<int>(diameter * 0.55f), {diameter, diameter}, {0, 0},
               kDeepRed, true);
  return emblem;
}

}  // namespace redlook
