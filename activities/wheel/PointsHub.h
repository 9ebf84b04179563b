#pragma once
// Builds the points hub's panels: the summary panel (DrawMainManager, with
// the wheel's card) and the wheel screen (RedpackDialView), both hidden,
// under the cash canvas's container. The app hands them to the hub object
// that opens them, and asks for the wheel data through it once after login.

namespace engine {
class GameObject;
}

class PointsHub {
 public:
  struct Panels {
    engine::GameObject* main = nullptr;  // the summary panel; null when its template does not load
    engine::GameObject* dial = nullptr;  // the wheel screen; likewise
  };
  static Panels Build(engine::GameObject& container);
  // The hub's one-time data request of the wheel.
  static void SendGameDataRequest();
};
