#pragma once
// One row of a firecracker ranking: place, avatar, nickname ("--" when
// empty), firecrackers and the place's reward.

#include <string>

#include "activities/scratch/ScratchModule.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class ScratchRankCell : public engine::Behaviour {
 public:
  static constexpr float kWidth = 587, kHeight = 78;
  static engine::GameObject& Build(engine::GameObject& parent, const std::string& name);

  void Show(const ScratchRankItem& item);

  engine::Text* labPlace = nullptr;
  engine::Text* labName = nullptr;
  engine::Text* labScore = nullptr;
  engine::Text* labReward = nullptr;
  engine::Image* head = nullptr;
};
