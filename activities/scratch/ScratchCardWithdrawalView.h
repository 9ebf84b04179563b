#pragma once
// The scratch-cash withdrawal (view 46): the balance, three amounts (1, 5
// and 10 yuan), the withdraw button and the player's withdrawals with their
// state. A withdrawal waits for the operator's review; the server takes the
// cash off the balance at once and gives it back when the request is rejected.
// Laid out by its template (Prefabs/ScratchCardWithdrawalView).

#include <vector>

#include "core/Event.h"
#include "ui/UIBaseView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ScratchCardWithdrawalView : public UIBaseView {
 public:
  static constexpr int kAmounts[3] = {1, 5, 10};

  // The component's type name in templates, and the view's template.
  static void Register();

  void Awake() override;
  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void CloseView() override;
  void Select(int index);
  void Withdraw();

  engine::Text* labBalance = nullptr;
  std::vector<engine::GameObject*> amountButtons;
  std::vector<engine::Text*> recordRows;
  engine::Text* labNoRecord = nullptr;
  int selected = 0;

 private:
  engine::ScopedConnection m_refresh;
};
