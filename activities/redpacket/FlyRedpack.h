#pragma once
// The flying red packet (Prefabs/FlyRedpack): drifts across its parent on a
// sine path, turning inside its edges, for 15 s; a tap opens the level red
// packet. After its flight, then rests 120 s (the FlyPackRest countdown)
// before it is offered again. Armed by a screen with InitWork; offered only
// while a level prize of type 0 is available and the entry is open.

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

class FlyRedpack : public engine::Behaviour {
 public:
  static constexpr float SHOW_TIME = 15.0f;
  static constexpr int REST_INTERVAL = 120;
  static constexpr int FIRST_APPEAR_TIME = 5;
  static constexpr const char* kTemplatePath = "Prefabs/FlyRedpack";
  static constexpr float kEdgeMargin = 60.0f;  // the packet turns this far inside its parent's edges

  float speedX = 4.0f;   // phase per second
  float speedY = 40.0f;  // vertical amplitude
  float multiX = 18.0f;  // horizontal units per unit of phase
  float beginX = 0.0f;   // the phase t
  float beginY = 100.0f;
  int dir = 1;
  float parentWidth = 0.0f;
  int topValue = 0;  // sign of sin t last frame
  float nowTime = 0.0f;
  bool isPause = false;
  bool isInit = false;

  static inline engine::GameObject* container = nullptr;
  static inline bool isWorkInit = false;

  static void InitWork(engine::GameObject& parent);
  static void GuideFinshWork();
  // The rest is over: fly again when the conditions hold, otherwise rest
  // another REST_INTERVAL and look again.
  static void WorkAgain();
  static FlyRedpack* Create();
  // Forgets the parent (the screen that armed it went away; tests).
  static void Reset();

  void ShowAnimation();
  // The tap: stops the flight and opens the level red packet.
  void ButtonClick();
  void Awake() override;
  void Update() override;
  // One step of the path (the frame's time in seconds).
  void Step(float deltaTime);

 private:
  static void StartRest(int seconds);
  void Place();
};
