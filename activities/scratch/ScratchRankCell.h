#pragma once
// One row of a firecracker ranking: place, avatar, nickname ("--" when
// empty), firecrackers and the place's reward. Laid out by its template
// (Prefabs/ScratchRankCell), made once per row by the rankings view.

#include <string>
#include <vector>

#include "activities/scratch/ScratchModule.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ScratchRankCell : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ScratchRankCell";

  // Binds the children of the row's template.
  void Awake() override;
  void Show(const ScratchRankItem& item);
  // The children the row's template lacks (each also logged).
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  engine::Text* labPlace = nullptr;
  engine::Text* labName = nullptr;
  engine::Text* labScore = nullptr;
  engine::Text* labReward = nullptr;
  engine::Image* head = nullptr;

 private:
  std::vector<std::string> m_missing;
};
