#pragma once
// The view templates of the red-packet views. The templates in
// resources/Prefabs/ are written from these builders (redpacket_prefabs).

#include <vector>

#include "ui/kit/ViewTemplate.h"

class RedPacketTemplates {
 public:
  [[nodiscard]] static const std::vector<ViewTemplate>& All();
};
