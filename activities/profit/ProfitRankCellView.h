#pragma once
// One row of the dragon ranking: the place (a gold badge for the first
// three), nickname, dragons and level; the player's own row is gold.
// Laid out by its template (Prefabs/ProfitRankCell), made once per row by
// the ranking view.

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

struct RankItem;

class ProfitRankCellView : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ProfitRankCell";

  // Binds the children of the row's template.
  void Awake() override;
  // Shows item; mine: the player's own row.
  void Show(const RankItem& item, bool mine);
  // The children the row's template lacks (each also logged).
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  engine::Image* background = nullptr;
  engine::GameObject* badge = nullptr;
  engine::Text* badgeText = nullptr;
  engine::Text* ranking = nullptr;
  engine::Text* nickname = nullptr;
  engine::Text* score = nullptr;
  engine::Text* lv = nullptr;

 private:
  std::vector<std::string> m_missing;
};
