#include "game/screens/SoundToggle.h"

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/screens/ScreenSounds.h"
#include "storage/UserDefault.h"

namespace game {

void SoundToggle::ReadFields(const engine::TemplateFields& fields) {
  icon = fields.ComponentRef<engine::Image>("icon");
  onSprite = fields.String("onSprite", onSprite);
  offSprite = fields.String("offSprite", offSprite);
}

void SoundToggle::Start() {
  if (auto* button = GetGameObject().GetComponent<engine::Button>())
    m_click = button->onClick.Connect([this] {
      if (Toggle()) ScreenSounds::Click();
    });
  Refresh();
}

bool SoundToggle::Toggle() {
  const bool on = !ScreenSounds::SoundOn();
  UserDefault::getInstance().setBoolForKey(ScreenSounds::kSoundKey, on);
  Refresh();
  return on;
}

void SoundToggle::Refresh() {
  if (icon != nullptr) icon->SetSprite(ScreenSounds::SoundOn() ? onSprite : offSprite);
}

}  // namespace game
