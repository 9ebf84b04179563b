#pragma once
// View 32: cashing dividends out in the fixed amounts the server hands out
// tickets for (Prefabs/ProfitWithdraw).

#include <array>

#include "core/Event.h"
#include "ui/UIBaseView.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class ProfitWithdrawView : public UIBaseView {
 public:
  static constexpr int kOptions = 6;
  // The redeem type of each option position; 0 = the position carries none and is not offered.
  static constexpr int kRedeemTypes[kOptions] = {7, 8, 1, 0, 2, 3};

  void Awake() override;
  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void OnDestroy() override;
  void MoneySelected(int type);
  void WithdrawClick();
  void RecordClick();

  engine::Text* valueText = nullptr;
  std::array<engine::Button*, kOptions> TList{};
  std::array<engine::GameObject*, kOptions> marks{};  // the selection frame of each option
  int redeemType = 7;

 private:
  void Select(int position);
  engine::ScopedConnection m_refresh;
};
