#pragma once
// The sound button of the home screen: switches the stored "sound_off_on"
// setting and shows its state with the speaker icons.
// Template fields: "icon" (object path of the Image that shows the state),
// "onSprite", "offSprite" (picture paths).

#include <string>

#include "core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

namespace game {

class SoundToggle : public engine::Behaviour {
 public:
  engine::Image* icon = nullptr;
  std::string onSprite = "Images/icon_sound";
  std::string offSprite = "Images/icon_sound_off";

  // Flips the setting; returns the new state (true: sound on).
  bool Toggle();
  // Shows the stored state.
  void Refresh();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  // Follows a change made elsewhere (the settings panel).
  void Update() override;

 private:
  engine::ScopedConnection m_click;
  bool m_shownOn = true;
};

}  // namespace game
