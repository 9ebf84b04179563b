#pragma once
// Puts the points hub's panels in place: the summary panel (DrawMainManager,
// with the wheel's card) and the wheel screen (RedpackDialView), both
// hidden, under the cash canvas's container, and hands them to the hub
// object (ScoreCenterManager) that opens them. The hub's one-time data
// request after login asks for the wheel data.

namespace engine {
class GameObject;
}
class ScoreCenterManager;

class PointsHub {
 public:
  static void Install(ScoreCenterManager& hub, engine::GameObject& container);
};
