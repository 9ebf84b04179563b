#pragma once
// The panel after an exchange: how many numbers the raid gave, the numbers
// themselves and when the draw is expected.

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class RaidersExchanderView : public engine::Behaviour {
 public:
  static RaidersExchanderView& Build(engine::GameObject& parent);

  // The run begin .. begin + count; the draw expected in `minutes`.
  void ExchangeCount(int begin, int count, int minutes);
  void SetFalse();

  engine::Text *labTitle = nullptr, *labCount = nullptr, *labNumbers = nullptr, *labCheck = nullptr,
               *labButton = nullptr;
};
