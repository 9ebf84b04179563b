/*
 * Offers fixed cash-out amounts and sends the request for the chosen one. The option position
 * links everything: the same index picks the amount, the redeem type, the button and its selection
 * frame. Awake binds the widgets, InitView subscribes to the data and draws, and each ViewRefresh
 * lays the options out again. A selection only stores redeemType; WithdrawClick checks the account
 * and the ticket before it sends.
 */
#include "activities/profit/ProfitWithdrawView.h"

#include <string>

#include "activities/profit/ProfitDataMgr.h"
#include "activities/profit/ProfitRequests.h"
#include "activities/profit/ProfitViewKit.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/MoneyPopTip.h"

namespace {

// The amount each option position offers (the position without a redeem type has none).
constexpr const char* kAmounts[ProfitWithdrawView::kOptions] = {"1", "5", "10", "", "50", "100"};

}  // namespace

void ProfitWithdrawView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  valueText = bind.Text("Panel/valueText");
  for (int i = 0; i < kOptions; ++i) {
    const std::string path = "Panel/options/option" + std::to_string(i);
    TList[static_cast<std::size_t>(i)] = bind.Click(path, [this, i] { Select(i); });
    marks[static_cast<std::size_t>(i)] = bind.Object(path + "/selected");
    profitview::Set(bind.Text(path + "/Label"),
                    LocalizeUtil::GetText("profit_withdraw_amount", std::string(kAmounts[i])));
  }
  profitview::SetTexts(bind, {{"Panel/labValueTitle", "profit_withdraw_value"},
                              {"Panel/btnWithdraw/Label", "profit_withdraw_button"},
                              {"Panel/btnRecord/Label", "profit_withdraw_records"},
                              {"Panel/btnDetail/Label", "profit_details_withdraw"}});
  bind.Click("Panel/btnWithdraw", [this] { WithdrawClick(); });
  bind.Click("Panel/btnRecord", [this] { RecordClick(); });
  bind.Click("Panel/btnDetail", [] { profitview::Open(ENUM_VIEWS::ProfitWithDrwDetailView); });
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

void ProfitWithdrawView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  profitview::Set(labTitle, LocalizeUtil::GetText("profit_withdraw_title"));
  // The handler captures this, so the connection must not outlive the view; OnDestroy cuts it.
  m_refresh = ProfitDataMgr::getInstance().ViewRefresh.Connect([this] { RefreshView(); });
  RefreshView();
}

void ProfitWithdrawView::RefreshView() {
  const auto& d = ProfitDataMgr::getInstance();
  profitview::Set(valueText, profitview::Number(d.amount));
  // visible counts the slots taken so far and first keeps the position to select; both differ from
  // i as soon as an option is hidden.
  int visible = 0, first = -1;
  for (int i = 0; i < kOptions; ++i) {
    engine::Button* option = TList[static_cast<std::size_t>(i)];
    const int type = kRedeemTypes[i];
    // The small amounts show only while their ticket is held; the others show and wait for theirs.
    const bool shown =
        option != nullptr && type != 0 && ((type != 7 && type != 8) || d.CheckWithDrawIsEnough(type));
    if (option != nullptr) option->GetGameObject().SetActive(shown);
    // Hidden options take no slot. Without tickets 7 and 8, positions 2, 4 and 5 fill slots 0, 1
    // and 2 at x -180.5, 0 and 180.5, all at y 71; a fourth option would start the next row at y
    // -59.
    if (!shown) continue;
    // Three to a row, in the order they show.
    option->GetGameObject().Transform().anchoredPosition = {
        static_cast<float>(visible % 3) * 180.5f - 180.5f,
        251.0f - static_cast<float>(visible / 3) * 130.0f - 180.0f};
    // This decides for types 1, 2 and 3; a shown 7 or 8 has already passed the same check.
    option->SetInteractable(d.CheckWithDrawIsEnough(type));
    if (first < 0) first = i;
    ++visible;
  }
  // Every refresh goes back to the first shown option, replacing the player's choice. With none
  // shown, redeemType keeps its old value.
  if (first >= 0) Select(first);
}

void ProfitWithdrawView::Select(int position) {
  for (int i = 0; i < kOptions; ++i)
    if (engine::GameObject* mark = marks[static_cast<std::size_t>(i)]) mark->SetActive(i == position);
  MoneySelected(kRedeemTypes[position]);
}

void ProfitWithdrawView::MoneySelected(int type) {
  redeemType = type;
}

void ProfitWithdrawView::WithdrawClick() {
  const auto* client = wsnet::RedPacketData::Instance();
  // No client, no unionId and an empty unionId all count as not bound.
  const bool bound = client && client->unionId && !client->unionId->empty();
  if (!bound) {
    ViewContoller::ShowMessageUI(LocalizeUtil::GetText("profit_bind_title"),
                                 LocalizeUtil::GetText("profit_bind_text"), 26, "",
                                 [] { profitview::Open(ENUM_VIEWS::RedGuide); });
    return;
  }
  // Checked again here because the selected option can be one that is shown but has no ticket.
  if (!ProfitDataMgr::getInstance().CheckWithDrawIsEnough(redeemType)) {
    MoneyPopTip::ShowAddMoney(LocalizeUtil::GetText("profit_withdraw_short"));
    return;
  }
  ProfitRequests::SendRedeemBonusRequest(redeemType);
}

void ProfitWithdrawView::RecordClick() {
  profitview::Open(ENUM_VIEWS::ProfitWithdrawalrRecord);
}

void ProfitWithdrawView::OnDestroy() {
  m_refresh.Disconnect();
}
