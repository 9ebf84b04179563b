#include "activities/scratch/ScratchCardMain.h"

#include <cstdio>

#include "activities/scratch/ScratchCardData.h"
#include "activities/scratch/ScratchModule.h"
#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "net/NCommonHelper.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"

namespace {

constexpr float kTickerHalf = 394.0f, kTickerSpeed = 150.0f;

}  // namespace

engine::GameObject& ScratchCardMain::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "ScratchCardMain");
  uikit::Dim(root);
  engine::GameObject& card = redlook::RedCard(root, "Panel", {660, 1000});
  auto& view = root.AddComponent<ScratchCardMain>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 42, {600, 60}, {0, 440}, redlook::kGold, true);
  view.labCountdown = &uikit::Label(card, "labCountdown", "", 28, {600, 40}, {0, 380}, redlook::kCream);
  view.labMoney = &uikit::Label(card, "labMoney", "", 28, {600, 40}, {0, 335}, redlook::kGold, true);
  engine::GameObject& ticker = uikit::Panel(card, "Ticker", {600, 44}, {0, 280}, redlook::kDeepRed, 12);
  ticker.AddComponent<engine::Mask>();
  view.labTicker = &uikit::Label(ticker, "labTicker", "", 24, {600, 40}, {0, 0}, redlook::kCream);
  static const int kHeadline[] = {1, 5, 10};
  for (int i = 0; i < 3; ++i) {
    const float y = 160.0f - i * 190.0f;
    engine::GameObject& slot = uikit::Panel(card, "Card" + std::to_string(i), {560, 170}, {0, y}, redlook::kCream, 20);
    uikit::Label(slot, "Headline", LocalizeUtil::GetText("reward_money", static_cast<long long>(kHeadline[i])), 40,
                 {300, 60}, {-110, 25}, redlook::kDeepRed, true);
    view.cardLeft.push_back(&uikit::Label(slot, "Left", "", 24, {300, 40}, {-110, -35}, uikit::kInk));
    engine::Button& open = redlook::GoldButton(slot, "btnOpen", LocalizeUtil::GetText("scratch_open_card"),
                                               {200, 90}, {160, 0});
    open.onClick.ConnectForever([v = &view, i] { v->ClickScratchCarView(i); });
    view.cardButtons.push_back(&open.GetGameObject());
  }
  const auto link = [&](const char* name, const char* key, float x, ENUM_VIEWS target) {
    engine::Button& b = uikit::MakeButton(card, name, LocalizeUtil::GetText(key), {190, 80}, {x, -420});
    b.onClick.ConnectForever([target] {
      if (auto* c = ViewContoller::instance()) c->CreateView(target);
    });
  };
  link("btnWithdraw", "scratch_withdraw", -200, ENUM_VIEWS::ScratchCardWithdrawalView);
  link("btnRank", "scratch_ranking", 0, ENUM_VIEWS::ScratchCardRankView);
  link("btnRule", "scratch_rules", 200, ENUM_VIEWS::ScratchCardRule);
  engine::Button& close = uikit::CloseButton(card);
  close.onClick.ConnectForever([v = &view] { v->OnCloseClick(); });
  return root;
}

void ScratchCardMain::RegisterBuilder() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::ScratchCardMain, [](engine::GameObject& p) { return &Build(p); });
}

void ScratchCardMain::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  m_refresh = ScratchCardData::ScratchRefresh.Connect([this] { RefreshView(); });
  m_remain = ScratchCardData::GetNextRoundTime();
  m_tickerX = kTickerHalf;
  RefreshView();
  ScratchCardData::SendGetRankingRequest(RANKINGTYPE_SCRATCH_YESTODAY, 0, 49, true);
  ScratchCardData::SendGetRankingRequest(RANKINGTYPE_SCRATCH_TODAY, 0, 49, true);
  ScratchCardData::SendGetScratchDataRequest();
}

void ScratchCardMain::RefreshView() {
  m_remain = ScratchCardData::GetNextRoundTime();
  char money[48];
  std::snprintf(money, sizeof money, "%.2f", ScratchCardData::GetMoneyAmount());
  labMoney->SetText(LocalizeUtil::GetText("scratch_cash_balance", std::string(money)));
  const bool running = ScratchCardData::GetCurScratchID() >= 0;
  for (int i = 0; i < 3; ++i) {
    int left = 0;
    for (const auto& s : ScratchCardData::GetSections())
      if (s.IsOnDoing())
        for (const auto& c : s.cardCountList)
          if (c.mType == i + 1) left += c.leftCount;
    cardLeft[i]->SetText(running ? LocalizeUtil::GetText("remain_card_num", static_cast<long long>(left))
                                 : LocalizeUtil::GetText("scratch_no_round"));
    if (auto* b = cardButtons[i]->GetComponent<engine::Button>()) b->SetInteractable(running && left > 0);
  }
  Tick();
}

void ScratchCardMain::Tick() {
  labCountdown->SetText(LocalizeUtil::GetText("scratch_next_round", wsnet::NCommonHelper::ConvertToTime(m_remain, 0)));
}

void ScratchCardMain::Update() {
  engine::Engine* engine = GetEngine();
  const float dt = engine ? engine->GetClock().DeltaTime() : 0.0f;
  m_second += dt;
  if (m_second >= 1.0f) {
    m_second -= 1.0f;
    if (--m_remain < 0) m_remain = ScratchCardData::GetNextRoundTime();
    Tick();
  }
  const auto& lines = ScratchCardData::GetHorseList();
  if (lines.empty()) {
    labTicker->SetText("");
    return;
  }
  if (m_tickerLine >= lines.size()) m_tickerLine = 0;
  labTicker->SetText(lines[m_tickerLine]);
  m_tickerX -= kTickerSpeed * dt;
  if (m_tickerX < -kTickerHalf * 2) {
    m_tickerX = kTickerHalf;
    ++m_tickerLine;
  }
  labTicker->GetTransform().anchoredPosition = {m_tickerX, 0};
}

void ScratchCardMain::ClickScratchCarView(int button) {
  if (ViewContoller::IsContainView(ENUM_VIEWS::ScratchCardView)) return;
  const int kind = button >= 0 && button <= 2 ? button + 1 : 0;
  if (!ScratchCardData::CheckRemainTimes(kind)) return;
  auto* controller = ViewContoller::instance();
  if (controller) controller->ShowLoading();
  const int scratchId = ScratchCardData::GetCurScratchID();
  if (scratchId == -1) return;
  ScratchCardData::SendScratchCardRequest(scratchId, kind);
}
