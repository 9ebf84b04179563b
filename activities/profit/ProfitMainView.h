#pragma once
// View 25: the dividend overview: the platform's figures, the player's
// dragons and dividends, and the way to the ranking, compounding and the
// bonus wheels (Prefabs/ProfitMain).

#include "core/Event.h"
#include "ui/UIBaseView.h"

namespace engine {
class Text;
}  // namespace engine

class ProfitMainView : public UIBaseView {
 public:
  void Awake() override;
  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void OnDestroy() override;
  void RankClick();

  engine::Text* platformGains = nullptr;
  engine::Text* totalPlatformGains = nullptr;
  engine::Text* gainsPerPoint = nullptr;
  engine::Text* totalPoint = nullptr;
  engine::Text* todayProduceCount = nullptr;
  engine::Text* preProduceCount = nullptr;
  engine::Text* myDragons = nullptr;
  engine::Text* myAmount = nullptr;

 private:
  engine::ScopedConnection m_refresh;
};
