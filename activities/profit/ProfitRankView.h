#pragma once
// View 30: the dragon ranking: ten rows, made one per frame as the ranking
// has them, and the player's own row (Prefabs/ProfitRank).

#include "ui/UIBaseView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

struct RankItem;

class ProfitRankView : public UIBaseView {
 public:
  static constexpr int kRows = 10;
  static constexpr float kRowStep = 76;  // a row of its template (68) and the gap below it

  void Awake() override;
  void InitView(ENUM_VIEWS id) override;
  void Update() override;

  engine::GameObject* content = nullptr;
  engine::GameObject* mineRow = nullptr;
  engine::Text* labEmpty = nullptr;

 private:
  // A row of item under parent, or null (logged) when the row's template does not load.
  static engine::GameObject* MakeRow(engine::GameObject& parent, const RankItem& item, bool mine);
  int m_next = kRows + 1;  // the next ranking to make a row for, one per frame
};
