/*
 * Shows the scratch card start screen from what ScratchCardData holds: cash balance, cards left,
 * countdown and notice ticker. Awake binds the template's parts once; InitView then subscribes to
 * ScratchRefresh, draws the data already held and sends requests for newer data. Update moves the
 * countdown and the ticker with the frame time, while a card button leads through
 * ClickScratchCarView to a card request.
 */
#include "activities/scratch/ScratchCardMain.h"

#include <cstdio>

#include "activities/scratch/ScratchCardData.h"
#include "activities/scratch/ScratchModule.h"
#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/NCommonHelper.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"

namespace {

// A ticker line starts at x 394 and gives way once it is past -788, so it travels 1182 units at
// 150 a second, about 7.9 seconds.
constexpr float kTickerHalf = 394.0f, kTickerSpeed = 150.0f;

}  // namespace

void ScratchCardMain::Register() {
  engine::TemplateRegistry::Register<ScratchCardMain>("ScratchCardMain");
  ViewContoller::RegisterTemplateView(ENUM_VIEWS::ScratchCardMain);
}

void ScratchCardMain::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labCountdown = bind.Text("Panel/labCountdown");
  labMoney = bind.Text("Panel/labMoney");
  labTicker = bind.Text("Panel/Ticker/labTicker");
  static const int kHeadline[] = {1, 5, 10};
  for (int i = 0; i < 3; ++i) {
    const std::string card = "Panel/Card" + std::to_string(i);
    if (engine::Text* headline = bind.Text(card + "/Headline"))
      headline->SetText(LocalizeUtil::GetText("reward_money", static_cast<long long>(kHeadline[i])));
    // Pushed even when the binding gave null, so that index i means the same card here, in
    // cardButtons and in kind i + 1; RefreshView checks each pointer before use.
    cardLeft.push_back(bind.Text(card + "/Left"));
    engine::GameObject* open = bind.Object(card + "/btnOpen");
    bind.Click(card + "/btnOpen", [this, i] { ClickScratchCarView(i); });
    redlook::SetButtonText(open, LocalizeUtil::GetText("scratch_open_card"));
    cardButtons.push_back(open);
  }
  const auto link = [&](const char* name, const char* key, ENUM_VIEWS target) {
    const std::string path = std::string("Panel/") + name;
    redlook::SetButtonText(bind.Object(path), LocalizeUtil::GetText(key));
    // The handler outlives Awake, so it takes the target by value and keeps no reference to the
    // local binder or the path.
    bind.Click(path, [target] {
      if (auto* c = ViewContoller::instance()) c->CreateView(target);
    });
  };
  link("btnWithdraw", "scratch_withdraw", ENUM_VIEWS::ScratchCardWithdrawalView);
  link("btnRank", "scratch_ranking", ENUM_VIEWS::ScratchCardRankView);
  link("btnRule", "scratch_rules", ENUM_VIEWS::ScratchCardRule);
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

void ScratchCardMain::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  // Subscribed before the requests below go out, so that a reply cannot change the data without
  // this view redrawing.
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
  if (labMoney) labMoney->SetText(LocalizeUtil::GetText("scratch_cash_balance", std::string(money)));
  const bool running = ScratchCardData::GetCurScratchID() >= 0;
  for (int i = 0; i < 3; ++i) {
    // Sums the stock of kind i + 1 over the running rounds: for card 0, running rounds with 3 and
    // 4 cards of kind 1 left give 7.
    int left = 0;
    for (const auto& s : ScratchCardData::GetSections())
      if (s.IsOnDoing())
        for (const auto& c : s.cardCountList)
          if (c.mType == i + 1) left += c.leftCount;
    if (cardLeft[i])
      cardLeft[i]->SetText(running ? LocalizeUtil::GetText("remain_card_num", static_cast<long long>(left))
                                   : LocalizeUtil::GetText("scratch_no_round"));
    if (auto* b = cardButtons[i] ? cardButtons[i]->GetComponent<engine::Button>() : nullptr)
      b->SetInteractable(running && left > 0);
  }
  Tick();
}

void ScratchCardMain::Tick() {
  if (labCountdown) labCountdown->SetText(LocalizeUtil::GetText("scratch_next_round", wsnet::NCommonHelper::ConvertToTime(m_remain, 0)));
}

void ScratchCardMain::Update() {
  engine::Engine* engine = GetEngine();
  const float dt = engine ? engine->GetClock().DeltaTime() : 0.0f;
  m_second += dt;
  // Subtracting a second instead of zeroing keeps the remainder: 1.25 becomes 0.25. At most one
  // step is taken per frame, so a 3 second frame is caught up over the frames after it.
  if (m_second >= 1.0f) {
    m_second -= 1.0f;
    // Zero stays on screen for a second; the step below it reads the time to the following round.
    if (--m_remain < 0) m_remain = ScratchCardData::GetNextRoundTime();
    Tick();
  }
  const auto& lines = ScratchCardData::GetHorseList();
  if (labTicker == nullptr) return;
  if (lines.empty()) {
    labTicker->SetText("");
    return;
  }
  // The index runs past the end after the last line, and the list may have been replaced by a
  // shorter one since the previous frame; both cases start again from the first line.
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
  // Buttons 0, 1, 2 become kinds 1, 2, 3; another index becomes 0, which none of the three cards
  // uses.
  const int kind = button >= 0 && button <= 2 ? button + 1 : 0;
  if (!ScratchCardData::CheckRemainTimes(kind)) return;
  auto* controller = ViewContoller::instance();
  if (controller) controller->ShowLoading();
  const int scratchId = ScratchCardData::GetCurScratchID();
  if (scratchId == -1) return;
  ScratchCardData::SendScratchCardRequest(scratchId, kind);
}
