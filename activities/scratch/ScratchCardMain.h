#pragma once
// The scratch cards' main view (view 43): the countdown to the next round,
// the ticker of scratch notices, the three cards (headline 1, 5 and 10) and
// the buttons to the withdrawal, the ranking and the rules. Laid out by its
// template (Prefabs/ScratchCardMain).

#include <vector>

#include "core/Event.h"
#include "ui/UIBaseView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ScratchCardMain : public UIBaseView {
 public:
  // The component's type name in templates, and the view's template.
  static void Register();

  void Awake() override;
  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void Update() override;
  // Buttons 0, 1, 2: the card kinds 1, 2, 3.
  void ClickScratchCarView(int button);

  engine::Text* labCountdown = nullptr;
  engine::Text* labMoney = nullptr;
  engine::Text* labTicker = nullptr;
  std::vector<engine::Text*> cardLeft;  // stock of each kind in the running round
  std::vector<engine::GameObject*> cardButtons;

 private:
  void Tick();
  int m_remain = 0;
  float m_second = 0;
  float m_tickerX = 0;
  std::size_t m_tickerLine = 0;
  engine::ScopedConnection m_refresh;
};
