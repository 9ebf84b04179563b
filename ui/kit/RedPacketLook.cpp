#include "ui/kit/RedPacketLook.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"

namespace redlook {

void SetButtonText(engine::GameObject* button, const std::string& text) {
  if (button == nullptr) return;
  if (auto* label = button->GetComponentInChildren<engine::Text>()) label->SetText(text);
}

namespace {

engine::Image& Art(engine::GameObject& object, const char* sprite, float border) {
  auto& image = object.GetComponent<engine::Image>() ? *object.GetComponent<engine::Image>()
                                                     : object.AddComponent<engine::Image>();
  image.type = engine::Image::Type::Sliced;
  image.border = border;
  image.cornerRadius = 0;
  image.color = engine::Color::White();
  image.SetSprite(sprite);
  return image;
}

}  // namespace

engine::GameObject& RedCard(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                            engine::Vector2 position) {
  engine::GameObject& card = uikit::Panel(parent, name, size, position);
  Art(card, "Images/panel_red", 40);
  return card;
}

engine::Button& GoldButton(engine::GameObject& parent, const std::string& name, const std::string& text,
                           engine::Vector2 size, engine::Vector2 position) {
  engine::Button& button = uikit::MakeButton(parent, name, text, size, position, kGold);
  Art(button.GetGameObject(), "Images/button_gold", 32);
  if (auto* label = button.GetGameObject().GetComponentInChildren<engine::Text>()) label->color = kDeepRed;
  return button;
}

engine::GameObject& Emblem(engine::GameObject& parent, const std::string& name, float diameter,
                           engine::Vector2 position) {
  engine::GameObject& emblem = uikit::Panel(parent, name, {diameter, diameter}, position, kGold, diameter / 2);
  uikit::Label(emblem, "Mark", "$", static_cast<int>(diameter * 0.55f), {diameter, diameter}, {0, 0}, kDeepRed,
               true);
  return emblem;
}

}  // namespace redlook
