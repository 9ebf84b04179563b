#pragma once
// The view templates of the red-packet and reward views: each one's
// resource path and the builder that lays it out. The templates in
// resources/Prefabs/ are written from these builders (redpacket_prefabs).

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class RedPacketTemplates {
 public:
  struct Entry {
    std::string path;  // "Prefabs/UILevelUpRedView"
    std::function<engine::GameObject&(engine::GameObject& parent)> build;
  };
  [[nodiscard]] static const std::vector<Entry>& All();
  // The template of one entry, from its builder (nothing is shown).
  [[nodiscard]] static nlohmann::ordered_json Generate(const Entry& entry);
};
