#pragma once
// The panel after an exchange: how many numbers the raid gave, the numbers
// themselves and when the draw is expected. Laid out by its template
// (Prefabs/RaidersExchanger).

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class RaidersExchanderView : public engine::Behaviour {
 public:
  // Binds the children of its template.
  void Awake() override;
  // The run begin .. begin + count; the draw expected in `minutes`.
  void ExchangeCount(int begin, int count, int minutes);
  void SetFalse();
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  engine::Text *labTitle = nullptr, *labCount = nullptr, *labNumbers = nullptr, *labCheck = nullptr,
               *labButton = nullptr;

 private:
  std::vector<std::string> m_missing;
};
