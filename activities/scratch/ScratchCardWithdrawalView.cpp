/*
 * Lets the player pick one of three fixed amounts and asks the server to pay it out of the scratch
 * cash. Awake finds the template's children; InitView then subscribes to the data's refresh event,
 * picks the first amount and requests the withdrawal records. Balance and records are read from
 * ScratchCardData anew on each RefreshView, so nothing but the picked index is kept here. Select
 * sets that index and Withdraw uses it.
 */
#include "activities/scratch/ScratchCardWithdrawalView.h"

#include <cstdio>

#include "activities/scratch/ScratchCardData.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"

namespace {

constexpr int kRecordRows = 5;

// Two decimals are written even for round sums, so 3.5 becomes "3.50"; snprintf cuts an overlong
// text at the buffer's size instead of overrunning it.
std::string Yuan(float amount) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", amount);
  return text;
}

}  // namespace

void ScratchCardWithdrawalView::Register() {
  engine::TemplateRegistry::Register<ScratchCardWithdrawalView>("ScratchCardWithdrawalView");
  ViewContoller::RegisterTemplateView(ENUM_VIEWS::ScratchCardWithdrawalView);
}

void ScratchCardWithdrawalView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labBalance = bind.Text("Panel/labBalance");
  if (engine::Text* title = bind.Text("Panel/labBalanceTitle"))
    title->SetText(LocalizeUtil::GetText("scratch_cash_title"));
  if (engine::Text* title = bind.Text("Panel/labRecords")) title->SetText(LocalizeUtil::GetText("scratch_records"));
  for (int i = 0; i < 3; ++i) {
    const std::string path = "Panel/btnAmount" + std::to_string(i);
    engine::GameObject* button = bind.Object(path);
    // The index is captured by value because the click comes after the loop has ended.
    bind.Click(path, [this, i] { Select(i); });
    redlook::SetButtonText(button, LocalizeUtil::GetText("scratch_amount_yuan", static_cast<long long>(kAmounts[i])));
    // Pushed even when null, so that a position in the list stays the index of its amount; Select
    // skips the null ones.
    amountButtons.push_back(button);
  }
  bind.Click("Panel/btnWithdraw", [this] { Withdraw(); });
  redlook::SetButtonText(bind.Object("Panel/btnWithdraw"), LocalizeUtil::GetText("scratch_withdraw_now"));
  // Rows the template lacks are left out, so the list holds no null and RefreshView can write to
  // its rows unchecked.
  for (int i = 0; i < kRecordRows; ++i)
    if (engine::Text* row = bind.Text("Panel/Records/Row" + std::to_string(i))) recordRows.push_back(row);
  labNoRecord = bind.Text("Panel/Records/labNoRecord");
  if (labNoRecord) labNoRecord->SetText(LocalizeUtil::GetText("scratch_no_records"));
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

void ScratchCardWithdrawalView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  m_refresh = ScratchCardData::ScratchRefresh.Connect([this] { RefreshView(); });
  // Select also runs RefreshView, so the data already held is on screen before the records are
  // requested.
  Select(0);
  ScratchCardData::SendExchangeRecordScratchMoneyRequest();
}

// The index must be 0 to 2: it is not checked here, and Withdraw reads kAmounts with it.
void ScratchCardWithdrawalView::Select(int index) {
  selected = index;
  for (std::size_t i = 0; i < amountButtons.size(); ++i) {
    if (amountButtons[i] == nullptr) continue;
    if (auto* image = amountButtons[i]->GetComponent<engine::Image>())
      image->color = static_cast<int>(i) == selected ? redlook::kGold : redlook::kDeepRed;
  }
  RefreshView();
}

void ScratchCardWithdrawalView::RefreshView() {
  if (labBalance) labBalance->SetText(LocalizeUtil::GetText("scratch_yuan", Yuan(ScratchCardData::GetMoneyAmount())));
  const auto& records = ScratchCardData::GetRecordItems();
  for (std::size_t i = 0; i < recordRows.size(); ++i) {
    // With 2 records, rows 2 to 4 are blanked, so a shorter list leaves no old text behind.
    // Records past the last row are not shown.
    if (i >= records.size()) {
      recordRows[i]->SetText("");
      continue;
    }
    const auto& r = records[i];
    // Every code other than 0 and 2 reads as pending, not just 1.
    const char* state = r.resultCode == 0 ? "scratch_state_paid" : r.resultCode == 2 ? "scratch_state_rejected"
                                                                                      : "scratch_state_pending";
    recordRows[i]->SetText(r.time + "   " + LocalizeUtil::GetText("scratch_amount_yuan", static_cast<long long>(r.amount)) +
                           "   " + LocalizeUtil::GetText(state));
  }
  if (labNoRecord) labNoRecord->GetGameObject().SetActive(records.empty());
}

void ScratchCardWithdrawalView::Withdraw() {
  // The account binding is checked by the server, which refuses with its message.
  if (ScratchCardData::GetMoneyAmount() + 1e-4f < static_cast<float>(kAmounts[selected])) {
    ViewContoller::ShowMessageUI(LocalizeUtil::GetText("Tips"), LocalizeUtil::GetText("scratch_not_enough"), 30, "");
    return;
  }
  // The request counts the amounts from 1: index 0 (1 yuan) goes out as 1, index 2 (10 yuan) as 3.
  ScratchCardData::SendExchangeScratchMoneyRequest(selected + 1);
}

void ScratchCardWithdrawalView::CloseView() {
  UIBaseView::CloseView();
  ViewContoller::RefreshView(ENUM_VIEWS::ScratchCardMain);
}
