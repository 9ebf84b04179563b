#pragma once
// The view templates of the reward views. The templates in
// resources/Prefabs/ are written from these builders (rewards_prefabs).

#include <vector>

#include "ui/kit/ViewTemplate.h"

class RewardTemplates {
 public:
  [[nodiscard]] static const std::vector<ViewTemplate>& All();
};
