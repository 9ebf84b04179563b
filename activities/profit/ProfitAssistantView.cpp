/*
 * Shows the bonus wheels and plays a spin whose result comes from the server. StartPlay starts the
 * local turn and sends the request; the data manager's refresh signal later brings RefreshView,
 * which looks up the returned prize among the cells and hands its index to the turn. Update moves
 * the highlight until the turn reports a stop, and Finish then opens the gain view. While a turn
 * runs, the open wheel and its cells must stay as they are, because the target is an index into
 * them.
 */
#include "activities/profit/ProfitAssistantView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "activities/profit/ProfitDataMgr.h"
#include "activities/profit/ProfitRequests.h"
#include "activities/profit/ProfitViewKit.h"
#include "config/LocalizeUtil.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

using profitview::Number;
using profitview::Set;

namespace {

ProfitDataMgr& Data() {
  return ProfitDataMgr::getInstance();
}

// The number of usable cells: a wheel without a prize list gives 0, and a list of 10 prizes gives
// 8, the size of the board.
int CellCount(const ProfitDataMgr& d, int wheel) {
  auto ids = d.prizeList.find(wheel);
  return ids == d.prizeList.end()
             ? 0
             : std::min<int>(ProfitAssistantView::kCells, static_cast<int>(ids->second.size()));
}

void SetActive(engine::GameObject* object, bool on) {
  if (object != nullptr) object->SetActive(on);
}

void SetActive(engine::Text* text, bool on) {
  if (text != nullptr) text->GetGameObject().SetActive(on);
}

void SetInteractable(engine::Button* button, bool on) {
  if (button != nullptr) button->SetInteractable(on);
}

}  // namespace

void ProfitAssistantView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  for (int k = 0; k < kWheels; ++k) {
    const std::string path = "Panel/toggle" + std::to_string(k + 1);
    // Wheels are numbered from 1 and the array from 0, so toggles[0] opens wheel 1.
    toggles[static_cast<std::size_t>(k)] = bind.Click(path, [this, k] { OnValueChanged(k + 1); });
    Set(bind.Text(path + "/Label"), WheelDisplayName(k + 1));
  }
  wheelTitle = bind.Text("Panel/labWheelTitle");
  for (int i = 0; i < kCells; ++i) {
    const std::string path = "Panel/board/cell" + std::to_string(i);
    TableItem& item = tableList[static_cast<std::size_t>(i)];
    item.cell = bind.Object(path);
    item.selected = bind.Object(path + "/selected");
    item.numText = bind.Text(path + "/numText");
    item.word = bind.Text(path + "/word");
  }
  spin = bind.Click("Panel/board/btnStart", [this] { StartPlay(); });
  dailyText = bind.Text("Panel/labDaily");
  holdText = bind.Text("Panel/labHold");
  inviteText = bind.Text("Panel/labInvite");
  moneyText = bind.Text("Panel/labMoney");
  inviteTip = bind.Text("Panel/labInviteTip");
  gainsTip = bind.Text("Panel/labGainsTip");
  profitview::SetTexts(bind, {{"Panel/board/btnStart/Label", "profit_spin"},
                              {"Panel/btnInvite/Label", "profit_invite_button"},
                              {"Panel/btnFriends/Label", "profit_friends_button"},
                              {"Panel/btnFriendDetail/Label", "profit_details_friends"},
                              {"Panel/btnWithdraw/Label", "profit_withdraw_button"}});
  bind.Click("Panel/btnInvite", [] { profitview::Open(ENUM_VIEWS::ShareQRView); });
  bind.Click("Panel/btnFriends", [] { profitview::Open(ENUM_VIEWS::UIFriendHistoryView); });
  bind.Click("Panel/btnFriendDetail", [] { profitview::Open(ENUM_VIEWS::ProfitDetailFriend); });
  bind.Click("Panel/btnWithdraw", [] { profitview::Open(ENUM_VIEWS::ProfitWithdraw); });
  closeButton = bind.Click("Panel/Close", [this] {
    // Closing is refused during a turn, in addition to the button being disabled by SetControls.
    if (!turn.Spinning()) OnCloseClick();
  });
}

void ProfitAssistantView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  Set(labTitle, LocalizeUtil::GetText("profit_assistant_title"));
  FillCells(curOpen);
  // Connected before the request is sent, so that its answer finds a listener. The direct
  // RefreshView below draws the data already held.
  m_refresh = Data().ViewRefresh.Connect([this] { RefreshView(); });
  ProfitRequests::SendBonusWheelDataRequest();
  RefreshView();
}

void ProfitAssistantView::FillCells(int wheel) {
  const auto& d = Data();
  auto ids = d.prizeList.find(wheel);
  // The loop covers all eight cells, not just the listed prizes, so cells left over from a longer
  // wheel are hidden and their prizeId goes back to 0.
  for (int i = 0; i < kCells; ++i) {
    TableItem& item = tableList[static_cast<std::size_t>(i)];
    const WheelDataConfig* conf = nullptr;
    if (ids != d.prizeList.end() && i < static_cast<int>(ids->second.size())) {
      auto it = d.allPrize.find(ids->second[static_cast<std::size_t>(i)]);
      if (it != d.allPrize.end()) conf = &it->second;
    }
    SetActive(item.cell, conf != nullptr);
    item.prizeId = conf ? conf->prizeId : 0;
    // Category 6 is shown in the word text and other categories in numText. Both receive the same
    // description, but only one is active, and Finish relies on that to choose which to read.
    const bool asWord = conf && conf->prizeCate == 6;
    SetActive(item.word, asWord);
    SetActive(item.numText, conf && !asWord);
    Set(item.word, conf ? conf->descr : "");
    Set(item.numText, conf ? conf->descr : "");
  }
  Highlight();
}

void ProfitAssistantView::Highlight() {
  for (int i = 0; i < kCells; ++i)
    SetActive(tableList[static_cast<std::size_t>(i)].selected, i == turn.CurSelectedIndex);
}

void ProfitAssistantView::UpdateSpinButton() {
  const auto& d = Data();
  // The button needs the server's enabled flag, at least one cell, enough invitations for this
  // wheel and a sufficient count. If a wheel asks for 5 invitations and the player has 3, it stays
  // disabled.
  bool enabled = d.bonusWheelEnabled && CellCount(d, curOpen) > 0;
  if (curOpen >= 1 && curOpen <= kWheels) {
    const auto wheel = static_cast<WheelEnum>(curOpen);
    if (d.invitNum < d.GetWheelCount(wheel) || !d.IsCountEnough(wheel)) enabled = false;
  }
  SetInteractable(spin, enabled && !turn.Spinning());
  const int need = d.GetWheelCount(static_cast<WheelEnum>(curOpen));
  Set(wheelTitle, LocalizeUtil::GetText("profit_wheel_title",
                                        std::vector<std::string>{std::to_string(d.invitNum),
                                                                 need > 1000000 ? "-" : std::to_string(need),
                                                                 WheelDisplayName(curOpen)}));
}

void ProfitAssistantView::RefreshView() {
  auto& d = Data();
  // Type 2 counts as a spin's answer only while a turn runs. It is reset to 0 at once, so a later
  // refresh in the same turn does not handle the answer again.
  if (d.refreshType == 2 && turn.Spinning()) {
    // The spin's answer: find the server's cell, or end the spin when there is none.
    d.refreshType = 0;
    // Stays -1 when the spin failed or no cell holds the prize. The loop does not stop at a match,
    // so if cells 2 and 5 hold the same prize, 5 is chosen.
    int target = -1;
    if (d.IsSuccess)
      for (int i = 0; i < CellCount(d, curOpen); ++i)
        if (tableList[static_cast<std::size_t>(i)].prizeId == d.prizeId) target = i;
    if (target < 0) {
      // The turn is stopped before the controls come back, because UpdateSpinButton reads
      // turn.Spinning() and would leave the spin button disabled.
      turn.Stop();
      SetControls(true);
      if (d.IsSuccess)
        ViewContoller::ShowMessageUI(LocalizeUtil::GetText("Text_option_title"),
                                     LocalizeUtil::GetText("profit_spin_unknown"), 30, "");
    } else {
      turn.Answer(target);
    }
  }
  // Refilling during a turn could change the prize under the index already given to turn.Answer,
  // so the cells wait until it ends.
  if (!turn.Spinning()) FillCells(curOpen);
  Set(dailyText, LocalizeUtil::GetText("profit_daily", Number(d.gainsPerPoint)));
  Set(holdText, d.point > 0 ? LocalizeUtil::GetText("profit_my_dragons", static_cast<long long>(d.point))
                            : LocalizeUtil::GetText("profit_no_dragon"));
  Set(inviteText, LocalizeUtil::GetText("profit_invited", static_cast<long long>(d.GetMyInviteNum())));
  Set(moneyText, LocalizeUtil::GetText("profit_my_amount", Number(d.amount)));
  Set(inviteTip, LocalizeUtil::GetText("profit_invite_tip", static_cast<long long>(d.GetTotalNeedInvite())));
  Set(gainsTip, LocalizeUtil::GetText("profit_minute_tip", Number(d.GetPerMinuteGains())));
  UpdateSpinButton();
}

void ProfitAssistantView::OnValueChanged(int wheel) {
  // The request was sent for curOpen, so the wheel cannot be changed until its turn is over.
  if (turn.Spinning() || wheel == curOpen) return;
  curOpen = wheel;
  FillCells(curOpen);
  UpdateSpinButton();
}

void ProfitAssistantView::SetControls(bool on) {
  for (auto* toggle : toggles) SetInteractable(toggle, on);
  SetInteractable(closeButton, on);
  // Turning the controls on does not simply enable the spin button: UpdateSpinButton applies the
  // invitation and count rules again.
  if (on)
    UpdateSpinButton();
  else
    SetInteractable(spin, false);
}

void ProfitAssistantView::StartPlay() {
  if (turn.Spinning() || CellCount(Data(), curOpen) == 0) return;
  // The turn starts before the request goes out, since RefreshView accepts an answer only while a
  // turn is running.
  turn.Start(GetClock().Time(), CellCount(Data(), curOpen));
  SetControls(false);
  ProfitRequests::SendPlayWheelDataRequest(curOpen);
}

void ProfitAssistantView::Update() {
  if (!turn.Spinning()) return;
  const int before = turn.CurSelectedIndex;
  const bool stopped = turn.Tick(GetClock().Time());
  // The highlight is repainted only when the index moved, not on each frame.
  if (turn.CurSelectedIndex != before) Highlight();
  if (stopped) Finish();
}

void ProfitAssistantView::Finish() {
  SetControls(true);
  const auto& cell = tableList[static_cast<std::size_t>(turn.CurSelectedIndex)];
  auto it = Data().allPrize.find(cell.prizeId);
  // The prize's own description: what the cell shows.
  std::string shown = it == Data().allPrize.end() ? "" : it->second.descr;
  // The popup repeats the text the player saw on the cell. The description set above remains only
  // when the word text is not active and numText is missing.
  if (cell.word != nullptr && cell.word->GetGameObject().ActiveSelf())
    shown = cell.word->GetText();
  else if (cell.numText != nullptr)
    shown = cell.numText->GetText();
  ViewParams params;
  // EnumType carries the prize's category, or 0 when the prize is not in the table.
  params.Set("type", 6).Set("EnumType", it == Data().allPrize.end() ? 0 : it->second.prizeCate);
  params.Set("isShowTime", "true").Set("time", shown);
  if (auto* c = ViewContoller::instance()) c->CreateView(ENUM_VIEWS::ProfitGain, std::move(params));
}

void ProfitAssistantView::OnDestroy() {
  // The connected handler captures this view, so it must not be called once the view is gone.
  m_refresh.Disconnect();
}
