#pragma once
// The celebration over a completed board: confetti falls across the scene
// for under a second; a press anywhere ends it at once and still reaches
// what lies under it.

#include <cstdint>

#include "core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

class Celebration : public engine::Behaviour {
 public:
  static constexpr float kSeconds = 0.9f;
  static constexpr int kPieces = 36;

  // Starts the confetti as the last child of `parent` (drawn over it all).
  static Celebration& Play(engine::GameObject& parent, std::uint64_t seed);

  // Ends it now (a new press does).
  void Skip();
  void Update() override;

 private:
  float m_elapsed = 0.0f;
  bool m_done = false;
  bool m_wasDown = false;
};

}  // namespace game
