/*
 * Lets a button flip the stored sound setting and keeps an icon matching it. The setting itself
 * lives in UserDefault; m_shownOn only remembers what the icon last showed, so that Update can
 * tell when something else, such as SettingsPanel, has changed it.
 */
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
      // The click follows the flip, so it is played when sound has just come on and left out when
      // it has gone off.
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
  m_shownOn = ScreenSounds::SoundOn();
  if (icon != nullptr) icon->SetSprite(m_shownOn ? onSprite : offSprite);
}

void SoundToggle::Update() {
  // The setting is read on each update, but the sprite is set only when the two differ.
  if (ScreenSounds::SoundOn() != m_shownOn) Refresh();
}

}  // namespace game
