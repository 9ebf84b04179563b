#include "activities/scratch/ScratchCardWithdrawalView.h"

#include <cstdio>

#include "activities/scratch/ScratchCardData.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"

namespace {

constexpr int kRecordRows = 5;

std::string Yuan(float amount) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", amount);
  return text;
}

}  // namespace

engine::GameObject& ScratchCardWithdrawalView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "ScratchCardWithdrawalView");
  uikit::Dim(root);
  engine::GameObject& card = redlook::RedCard(root, "Panel", {640, 960});
  auto& view = root.AddComponent<ScratchCardWithdrawalView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 40, {580, 60}, {0, 420}, redlook::kGold, true);
  uikit::Label(card, "labBalanceTitle", LocalizeUtil::GetText("scratch_cash_title"), 28, {580, 40}, {0, 340},
               redlook::kCream);
  view.labBalance = &uikit::Label(card, "labBalance", "", 60, {580, 80}, {0, 280}, redlook::kGold, true);
  for (int i = 0; i < 3; ++i) {
    engine::Button& b = uikit::MakeButton(card, "btnAmount" + std::to_string(i),
                                          LocalizeUtil::GetText("scratch_amount_yuan", static_cast<long long>(kAmounts[i])),
                                          {170, 90}, {(i - 1) * 190.0f, 160}, redlook::kDeepRed);
    b.onClick.ConnectForever([v = &view, i] { v->Select(i); });
    view.amountButtons.push_back(&b.GetGameObject());
  }
  engine::Button& withdraw = redlook::GoldButton(card, "btnWithdraw", LocalizeUtil::GetText("scratch_withdraw_now"),
                                                 {380, 100}, {0, 40});
  withdraw.onClick.ConnectForever([v = &view] { v->Withdraw(); });
  uikit::Label(card, "labRecords", LocalizeUtil::GetText("scratch_records"), 28, {580, 40}, {0, -60}, redlook::kCream,
               true);
  engine::GameObject& list = uikit::Panel(card, "Records", {580, 300}, {0, -240}, redlook::kCream, 16);
  for (int i = 0; i < kRecordRows; ++i)
    view.recordRows.push_back(&uikit::Label(list, "Row" + std::to_string(i), "", 21, {540, 44},
                                            {0, 110 - i * 55.0f}, uikit::kInk));
  view.labNoRecord = &uikit::Label(list, "labNoRecord", LocalizeUtil::GetText("scratch_no_records"), 24, {540, 44},
                                   {0, 0}, uikit::kInk);
  uikit::CloseButton(card).onClick.ConnectForever([v = &view] { v->OnCloseClick(); });
  return root;
}

void ScratchCardWithdrawalView::RegisterBuilder() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::ScratchCardWithdrawalView,
                                 [](engine::GameObject& p) { return &Build(p); });
}

void ScratchCardWithdrawalView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  m_refresh = ScratchCardData::ScratchRefresh.Connect([this] { RefreshView(); });
  Select(0);
  ScratchCardData::SendExchangeRecordScratchMoneyRequest();
}

void ScratchCardWithdrawalView::Select(int index) {
  selected = index;
  for (std::size_t i = 0; i < amountButtons.size(); ++i) {
    if (auto* image = amountButtons[i]->GetComponent<engine::Image>())
      image->color = static_cast<int>(i) == selected ? redlook::kGold : redlook::kDeepRed;
  }
  RefreshView();
}

void ScratchCardWithdrawalView::RefreshView() {
  labBalance->SetText(LocalizeUtil::GetText("scratch_yuan", Yuan(ScratchCardData::GetMoneyAmount())));
  const auto& records = ScratchCardData::GetRecordItems();
  for (std::size_t i = 0; i < recordRows.size(); ++i) {
    if (i >= records.size()) {
      recordRows[i]->SetText("");
      continue;
    }
    const auto& r = records[i];
    const char* state = r.resultCode == 0 ? "scratch_state_paid" : r.resultCode == 2 ? "scratch_state_rejected"
                                                                                      : "scratch_state_pending";
    recordRows[i]->SetText(r.time + "   " + LocalizeUtil::GetText("scratch_amount_yuan", static_cast<long long>(r.amount)) +
                           "   " + LocalizeUtil::GetText(state));
  }
  labNoRecord->GetGameObject().SetActive(records.empty());
}

void ScratchCardWithdrawalView::Withdraw() {
  // The account binding is checked by the server, which refuses with its message.
  if (ScratchCardData::GetMoneyAmount() + 1e-4f < static_cast<float>(kAmounts[selected])) {
    ViewContoller::ShowMessageUI(LocalizeUtil::GetText("Tips"), LocalizeUtil::GetText("scratch_not_enough"), 30, "");
    return;
  }
  ScratchCardData::SendExchangeScratchMoneyRequest(selected + 1);
}

void ScratchCardWithdrawalView::CloseView() {
  UIBaseView::CloseView();
  ViewContoller::RefreshView(ENUM_VIEWS::ScratchCardMain);
}
