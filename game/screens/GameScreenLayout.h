#pragma once
// Lays out the game screen for the canvas it has. Portrait: the board on
// top at the full width, the power-ups at the bottom, and the word list
// taking the height between them (a tall phone gets a taller list).
// Landscape: the board on the left at the full height, the word list and the
// power-ups beside it on the right. Everything keeps inside the screen's
// safe area (below a notch, above the home indicator). Template fields:
// "board", "words", "powerups" (object paths).

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/platform/SafeArea.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

class GameScreenLayout : public engine::Behaviour {
 public:
  engine::GameObject* board = nullptr;
  engine::GameObject* words = nullptr;
  engine::GameObject* powerups = nullptr;

  static constexpr float kMargin = 16.0f;
  static constexpr float kPortraitTop = 222.0f;   // below the top bar and the clock
  static constexpr float kLandscapeTop = 222.0f;  // below the top bar (as tall as in portrait)
  static constexpr float kPowerupsHeight = 110.0f;
  static constexpr float kPowerupsWidth = 688.0f;  // the buttons' design width

  struct Layout {
    engine::Rect board, words, powerups;  // from the screen's top-left, y down
    float powerupsScale = 1.0f;
  };
  [[nodiscard]] static Layout For(engine::Vector2 screen, const engine::SafeArea& safe = {});
  void Apply();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override { Apply(); }
  void Update() override;

 private:
  [[nodiscard]] engine::SafeArea CurrentSafeArea() const;
  engine::Vector2 m_applied{-1, -1};
  engine::SafeArea m_appliedSafe;
};

}  // namespace game
