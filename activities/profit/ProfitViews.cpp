#include "activities/profit/ProfitViews.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "activities/profit/ProfitDataMgr.h"
#include "activities/profit/ProfitRequests.h"
#include "config/LocalizeUtil.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"
#include "ui/kit/MoneyPopTip.h"
#include "ui/kit/RedPacketLook.h"

namespace {

void Opens(engine::Button& button, ENUM_VIEWS id) {
  button.onClick.ConnectForever([id] {
    if (auto* c = ViewContoller::instance()) c->CreateView(id);
  });
}

void OnClick(engine::Button& button, std::function<void()> fn) {
  button.onClick.ConnectForever(std::move(fn));
}

engine::GameObject& Card(engine::GameObject& root, engine::Vector2 size) {
  uikit::Dim(root);
  return redlook::RedCard(root, "Panel", size);
}

// A plain number: at most two decimals, no trailing zeros.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

ProfitDataMgr& Data() {
  return ProfitDataMgr::getInstance();
}

// One figure of the overview: its caption and its value.
engine::Text& Figure(engine::GameObject& card, const std::string& name, const char* key, engine::Vector2 at) {
  engine::GameObject& box = uikit::Panel(card, name, {270, 130}, at, redlook::kDeepRed, 16);
  uikit::Label(box, "caption", LocalizeUtil::GetText(key), 22, {250, 40}, {0, 32}, redlook::kCream);
  return uikit::Label(box, "value", "0", 40, {250, 60}, {0, -18}, redlook::kGold, true);
}

constexpr const char* kPieceKeys[5] = {"profit_piece_1", "profit_piece_2", "profit_piece_3", "profit_piece_4",
                                       "profit_piece_5"};
constexpr engine::Color kPieceColours[5] = {{0.93f, 0.33f, 0.25f, 1},
                                            {0.98f, 0.72f, 0.20f, 1},
                                            {0.40f, 0.75f, 0.35f, 1},
                                            {0.30f, 0.60f, 0.92f, 1},
                                            {0.70f, 0.45f, 0.90f, 1}};

}  // namespace

void ProfitViews::RegisterBuilders() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::ProfitMain,
                                 [](engine::GameObject& p) { return &ProfitMainView::Build(p); });
  ViewContoller::RegisterBuilder(ENUM_VIEWS::ProfitCompound,
                                 [](engine::GameObject& p) { return &ProfitCompoundView::Build(p); });
  ViewContoller::RegisterBuilder(ENUM_VIEWS::ProfitRank,
                                 [](engine::GameObject& p) { return &ProfitRankView::Build(p); });
  ViewContoller::RegisterBuilder(ENUM_VIEWS::ProfitAssistant,
                                 [](engine::GameObject& p) { return &ProfitAssistantView::Build(p); });
  ViewContoller::RegisterBuilder(ENUM_VIEWS::ProfitWithdraw,
                                 [](engine::GameObject& p) { return &ProfitWithdrawView::Build(p); });
  for (ENUM_VIEWS id : {ENUM_VIEWS::ProfitEarnings, ENUM_VIEWS::ProfitDetails, ENUM_VIEWS::ProfitDetailFriend,
                        ENUM_VIEWS::ProfitWithDrwDetailView})
    ViewContoller::RegisterBuilder(id, [](engine::GameObject& p) { return &ProfitInfoView::Build(p); });
  ViewContoller::RegisterBuilder(ENUM_VIEWS::ProfitShare,
                                 [](engine::GameObject& p) { return &ProfitShareView::Build(p); });
  ViewContoller::RegisterBuilder(ENUM_VIEWS::ProfitGain,
                                 [](engine::GameObject& p) { return &ProfitGainView::Build(p); });
  ViewContoller::RegisterBuilder(ENUM_VIEWS::ProfitCloseTip,
                                 [](engine::GameObject& p) { return &ProfitCloseTip::Build(p); });
}

// ---- view 25: the overview

engine::GameObject& ProfitMainView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "ProfitMainView");
  engine::GameObject& card = Card(root, {660, 1000});
  auto& view = root.AddComponent<ProfitMainView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 42, {560, 60}, {0, 440}, redlook::kGold, true);
  view.platformGains = &Figure(card, "platformGains", "profit_platform_gains", {-145, 250});
  view.totalPlatformGains = &Figure(card, "totalPlatformGains", "profit_total_platform_gains", {145, 250});
  view.gainsPerPoint = &Figure(card, "gainsPerPoint", "profit_gains_per_point", {-145, 105});
  view.totalPoint = &Figure(card, "totalPoint", "profit_total_point", {145, 105});
  view.todayProduceCount = &Figure(card, "todayProduceCount", "profit_today_produce", {-145, -40});
  view.preProduceCount = &Figure(card, "preProduceCount", "profit_pre_produce", {145, -40});
  Opens(uikit::MakeButton(card, "btnDetails1", LocalizeUtil::GetText("profit_details_earnings"), {270, 50},
                          {-145, 335}, redlook::kDeepRed),
        ENUM_VIEWS::ProfitEarnings);
  Opens(uikit::MakeButton(card, "btnDetails2", LocalizeUtil::GetText("profit_details_dragons"), {270, 50},
                          {145, 335}, redlook::kDeepRed),
        ENUM_VIEWS::ProfitDetails);
  engine::GameObject& mine = uikit::Panel(card, "mine", {560, 150}, {0, -210}, redlook::kDeepRed, 16);
  view.myDragons = &uikit::Label(mine, "myDragons", "", 30, {520, 50}, {0, 30}, redlook::kGold, true);
  view.myAmount = &uikit::Label(mine, "myAmount", "", 26, {520, 50}, {0, -30}, redlook::kCream);
  auto& rank = redlook::GoldButton(card, "btnRank", LocalizeUtil::GetText("profit_rank_button"), {180, 90},
                                   {-195, -360});
  OnClick(rank, [&view] { view.RankClick(); });
  auto& compound = redlook::GoldButton(card, "btnCompound", LocalizeUtil::GetText("profit_compound_button"),
                                       {180, 90}, {0, -360});
  OnClick(compound, [] {
    if (auto* c = ViewContoller::instance()) c->CreateView(ENUM_VIEWS::ProfitCompound);
  });
  auto& wheels = redlook::GoldButton(card, "btnAssistant", LocalizeUtil::GetText("profit_wheels_button"),
                                     {180, 90}, {195, -360});
  OnClick(wheels, [] {
    if (auto* c = ViewContoller::instance()) c->CreateView(ENUM_VIEWS::ProfitAssistant);
  });
  OnClick(uikit::CloseButton(card), [&view] { view.OnCloseClick(); });
  return root;
}

void ProfitMainView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  labTitle->SetText(LocalizeUtil::GetText("profit_title"));
  m_refresh = Data().ViewRefresh.Connect([this] { RefreshView(); });
  ProfitRequests::SendGetBonusRequest();
  RefreshView();
}

void ProfitMainView::RefreshView() {
  const auto& d = Data();
  platformGains->SetText(Number(d.platformGains));
  totalPlatformGains->SetText(Number(d.totalPlatformGains));
  gainsPerPoint->SetText(Number(d.gainsPerPoint));
  totalPoint->SetText(std::to_string(d.totalPoint));
  todayProduceCount->SetText(std::to_string(d.todayProduceCount));
  preProduceCount->SetText(std::to_string(d.preProduceCount));
  myDragons->SetText(d.point > 0 ? LocalizeUtil::GetText("profit_my_dragons", static_cast<long long>(d.point))
                                 : LocalizeUtil::GetText("profit_no_dragon"));
  myAmount->SetText(LocalizeUtil::GetText("profit_my_amount", Number(d.amount)));
}

void ProfitMainView::RankClick() {
  if (auto* c = ViewContoller::instance()) c->CreateView(ENUM_VIEWS::ProfitRank);
}

void ProfitMainView::OnDestroy() {
  m_refresh.Disconnect();
}

// ---- view 26: compounding

engine::GameObject& ProfitCompoundView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "ProfitCompoundView");
  engine::GameObject& card = Card(root, {660, 960});
  auto& view = root.AddComponent<ProfitCompoundView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 42, {560, 60}, {0, 420}, redlook::kGold, true);
  view.background = &uikit::Panel(card, "background", {300, 300}, {0, 170}, redlook::kGold, 150);
  uikit::Label(*view.background, "dragon", LocalizeUtil::GetText("profit_dragon"), 40, {260, 60}, {0, 0},
               redlook::kDeepRed, true);
  for (int i = 0; i < 5; ++i) {
    const float x = -240.0f + 120.0f * static_cast<float>(i);
    engine::GameObject& slot =
        uikit::Panel(card, "piece" + std::to_string(i + 1), {110, 170}, {x, -110}, redlook::kDeepRed, 14);
    engine::GameObject& picture = uikit::Panel(slot, "image", {80, 80}, {0, 30}, kPieceColours[i], 40);
    view.pieceImages[i] = picture.GetComponent<engine::Image>();
    uikit::Label(picture, "name", LocalizeUtil::GetText(kPieceKeys[i]), 30, {80, 80}, {0, 0}, redlook::kCream,
                 true);
    view.pieceCounts[i] = &uikit::Label(slot, "count", "x0", 26, {100, 40}, {0, -50}, redlook::kGold, true);
  }
  view.dragons = &uikit::Label(card, "labDragons", "", 26, {560, 40}, {0, -240}, redlook::kCream);
  uikit::Label(card, "labRule", LocalizeUtil::GetText("profit_compound_rule"), 22, {560, 60}, {0, -290},
               redlook::kCream);
  view.compound = &redlook::GoldButton(card, "btnCompound", LocalizeUtil::GetText("profit_compound_button"),
                                       {380, 100}, {0, -380});
  OnClick(*view.compound, [&view] { view.CompoundClick(); });
  OnClick(uikit::CloseButton(card), [&view] { view.OnCloseClick(); });
  return root;
}

void ProfitCompoundView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  labTitle->SetText(LocalizeUtil::GetText("profit_compound_title"));
  m_refresh = Data().ViewRefresh.Connect([this] { RefreshView(); });
  RefreshView();
}

void ProfitCompoundView::RefreshView() {
  const auto& pieces = Data().pieceList;
  for (int i = 0; i < 5; ++i) {
    auto it = pieces.find(static_cast<PieceType>(i + 1));
    const bool held = it != pieces.end() && it->second > 0;
    if (pieceImages[i]) pieceImages[i]->GetGameObject().SetActive(held);
    pieceCounts[i]->SetText("x" + std::to_string(held ? it->second : 0));
  }
  dragons->SetText(LocalizeUtil::GetText("profit_my_dragons", static_cast<long long>(Data().point)));
}

void ProfitCompoundView::CompoundClick() {
  if (m_turning) return;
  if (!Data().IsCountEnough()) {
    MoneyPopTip::ShowAddMoney(LocalizeUtil::GetText("profit_compound_short"));
    return;
  }
  m_turning = true;
  compound->SetInteractable(false);
  // Five full turns in three seconds, slowing down, then the server compounds.
  auto* tween = engine::Tween::RotateZ(*background, engine::TweenStyle::Linear, 0, 1800, 3000,
                                       engine::LoopType::None, [this](engine::GameObject&) {
                                         m_turning = false;
                                         compound->SetInteractable(true);
                                         ProfitRequests::SendCompoundRequest(false, true);
                                       });
  if (tween) tween->animationCurve = [](float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); };
}

void ProfitCompoundView::OnDestroy() {
  m_refresh.Disconnect();
}

// ---- view 33: the bonus wheels

engine::GameObject& ProfitAssistantView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "ProfitAssistantView");
  engine::GameObject& card = Card(root, {680, 1120});
  auto& view = root.AddComponent<ProfitAssistantView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 42, {560, 60}, {0, 500}, redlook::kGold, true);
  for (int k = 0; k < 4; ++k) {
    const float x = -240.0f + 160.0f * static_cast<float>(k);
    view.toggles[static_cast<std::size_t>(k)] = &uikit::MakeButton(
        card, "toggle" + std::to_string(k + 1), WheelDisplayName(k + 1), {150, 64}, {x, 400});
    OnClick(*view.toggles[static_cast<std::size_t>(k)], [&view, k] { view.OnValueChanged(k + 1); });
  }
  view.wheelTitle = &uikit::Label(card, "labWheelTitle", "", 24, {620, 40}, {0, 335}, redlook::kCream);
  // Eight cells in a ring around the spin button, clockwise from the top left.
  const engine::Vector2 spots[kCells] = {{-190, 190}, {0, 190},  {190, 190},   {190, 0},
                                         {190, -190}, {0, -190}, {-190, -190}, {-190, 0}};
  engine::GameObject& board = uikit::Panel(card, "board", {600, 600}, {0, 20}, redlook::kDeepRed, 24);
  for (int i = 0; i < kCells; ++i) {
    TableItem& item = view.tableList[static_cast<std::size_t>(i)];
    item.cell = &uikit::Panel(board, "cell" + std::to_string(i), {176, 176}, spots[i], redlook::kCream, 18);
    item.selected = &uikit::Panel(*item.cell, "selected", {176, 176}, {0, 0}, redlook::kGold, 18);
    item.numText = &uikit::Label(*item.cell, "numText", "", 30, {160, 70}, {0, 0}, redlook::kDeepRed, true);
    item.word = &uikit::Label(*item.cell, "word", "", 28, {160, 70}, {0, 0}, redlook::kDeepRed, true);
  }
  view.spin =
      &redlook::GoldButton(board, "btnStart", LocalizeUtil::GetText("profit_spin"), {176, 176}, {0, 0});
  OnClick(*view.spin, [&view] { view.StartPlay(); });
  view.dailyText = &uikit::Label(card, "labDaily", "", 26, {300, 40}, {-150, -320}, redlook::kGold, true);
  view.holdText = &uikit::Label(card, "labHold", "", 26, {300, 40}, {150, -320}, redlook::kGold, true);
  view.inviteText = &uikit::Label(card, "labInvite", "", 24, {200, 40}, {-230, -370}, redlook::kCream);
  view.moneyText = &uikit::Label(card, "labMoney", "", 20, {260, 40}, {0, -370}, redlook::kCream);
  view.inviteTip = &uikit::Label(card, "labInviteTip", "", 24, {620, 40}, {0, -420}, redlook::kCream);
  Opens(uikit::MakeButton(card, "btnInvite", LocalizeUtil::GetText("profit_invite_button"), {180, 50},
                          {-230, -515}),
        ENUM_VIEWS::ShareQRView);
  Opens(uikit::MakeButton(card, "btnFriends", LocalizeUtil::GetText("profit_friends_button"), {180, 50},
                          {0, -515}),
        ENUM_VIEWS::UIFriendHistoryView);
  Opens(uikit::MakeButton(card, "btnFriendDetail", LocalizeUtil::GetText("profit_details_friends"), {180, 50},
                          {230, -515}),
        ENUM_VIEWS::ProfitDetailFriend);
  view.gainsTip = &uikit::Label(card, "labGainsTip", "", 24, {620, 40}, {0, -462}, redlook::kCream);
  auto& withdraw = uikit::MakeButton(card, "btnWithdraw", LocalizeUtil::GetText("profit_withdraw_button"),
                                     {180, 56}, {230, -370});
  OnClick(withdraw, [] {
    if (auto* c = ViewContoller::instance()) c->CreateView(ENUM_VIEWS::ProfitWithdraw);
  });
  view.closeButton = &uikit::CloseButton(card);
  OnClick(*view.closeButton, [&view] {
    if (!view.turn.Spinning()) view.OnCloseClick();
  });
  return root;
}

void ProfitAssistantView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  labTitle->SetText(LocalizeUtil::GetText("profit_assistant_title"));
  FillCells(curOpen);
  m_refresh = Data().ViewRefresh.Connect([this] { RefreshView(); });
  ProfitRequests::SendBonusWheelDataRequest();
  RefreshView();
}

void ProfitAssistantView::FillCells(int wheel) {
  const auto& d = Data();
  auto ids = d.prizeList.find(wheel);
  for (int i = 0; i < kCells; ++i) {
    TableItem& item = tableList[static_cast<std::size_t>(i)];
    const WheelDataConfig* conf = nullptr;
    if (ids != d.prizeList.end() && i < static_cast<int>(ids->second.size())) {
      auto it = d.allPrize.find(ids->second[static_cast<std::size_t>(i)]);
      if (it != d.allPrize.end()) conf = &it->second;
    }
    item.cell->SetActive(conf != nullptr);
    item.prizeId = conf ? conf->prizeId : 0;
    const bool asWord = conf && conf->prizeCate == 6;
    item.word->GetGameObject().SetActive(asWord);
    item.numText->GetGameObject().SetActive(conf && !asWord);
    item.word->SetText(conf ? conf->descr : "");
    item.numText->SetText(conf ? conf->descr : "");
  }
  Highlight();
}

namespace {
int CellCount(const ProfitDataMgr& d, int wheel) {
  auto ids = d.prizeList.find(wheel);
  return ids == d.prizeList.end()
             ? 0
             : std::min<int>(ProfitAssistantView::kCells, static_cast<int>(ids->second.size()));
}
}  // namespace

void ProfitAssistantView::Highlight() {
  for (int i = 0; i < kCells; ++i)
    tableList[static_cast<std::size_t>(i)].selected->SetActive(i == turn.CurSelectedIndex);
}

void ProfitAssistantView::UpdateSpinButton() {
  const auto& d = Data();
  bool enabled = d.bonusWheelEnabled && CellCount(d, curOpen) > 0;
  if (curOpen >= 1 && curOpen <= 4) {
    const auto wheel = static_cast<WheelEnum>(curOpen);
    if (d.invitNum < d.GetWheelCount(wheel) || !d.IsCountEnough(wheel)) enabled = false;
  }
  spin->SetInteractable(enabled && !turn.Spinning());
  const int need = d.GetWheelCount(static_cast<WheelEnum>(curOpen));
  wheelTitle->SetText(LocalizeUtil::GetText(
      "profit_wheel_title",
      std::vector<std::string>{std::to_string(d.invitNum), need > 1000000 ? "-" : std::to_string(need),
                               WheelDisplayName(curOpen)}));
}

void ProfitAssistantView::RefreshView() {
  auto& d = Data();
  if (d.refreshType == 2 && turn.Spinning()) {
    // The spin's answer: find the server's cell, or end the spin when there is none.
    d.refreshType = 0;
    int target = -1;
    if (d.IsSuccess)
      for (int i = 0; i < CellCount(d, curOpen); ++i)
        if (tableList[static_cast<std::size_t>(i)].prizeId == d.prizeId) target = i;
    if (target < 0) {
      turn.Stop();
      SetControls(true);
      if (d.IsSuccess)
        ViewContoller::ShowMessageUI(LocalizeUtil::GetText("Text_option_title"),
                                     LocalizeUtil::GetText("profit_spin_unknown"), 30, "");
    } else {
      turn.Answer(target);
    }
  }
  if (!turn.Spinning()) FillCells(curOpen);
  dailyText->SetText(LocalizeUtil::GetText("profit_daily", Number(d.gainsPerPoint)));
  holdText->SetText(d.point > 0 ? LocalizeUtil::GetText("profit_my_dragons", static_cast<long long>(d.point))
                                : LocalizeUtil::GetText("profit_no_dragon"));
  inviteText->SetText(LocalizeUtil::GetText("profit_invited", static_cast<long long>(d.GetMyInviteNum())));
  moneyText->SetText(LocalizeUtil::GetText("profit_my_amount", Number(d.amount)));
  inviteTip->SetText(
      LocalizeUtil::GetText("profit_invite_tip", static_cast<long long>(d.GetTotalNeedInvite())));
  gainsTip->SetText(LocalizeUtil::GetText("profit_minute_tip", Number(d.GetPerMinuteGains())));
  UpdateSpinButton();
}

void ProfitAssistantView::OnValueChanged(int wheel) {
  if (turn.Spinning() || wheel == curOpen) return;
  curOpen = wheel;
  FillCells(curOpen);
  UpdateSpinButton();
}

void ProfitAssistantView::SetControls(bool on) {
  for (auto* t : toggles) t->SetInteractable(on);
  closeButton->SetInteractable(on);
  if (on)
    UpdateSpinButton();
  else
    spin->SetInteractable(false);
}

void ProfitAssistantView::StartPlay() {
  if (turn.Spinning() || CellCount(Data(), curOpen) == 0) return;
  turn.Start(GetClock().Time(), CellCount(Data(), curOpen));
  SetControls(false);
  ProfitRequests::SendPlayWheelDataRequest(curOpen);
}

void ProfitAssistantView::Update() {
  if (!turn.Spinning()) return;
  const int before = turn.CurSelectedIndex;
  const bool stopped = turn.Tick(GetClock().Time());
  if (turn.CurSelectedIndex != before) Highlight();
  if (stopped) Finish();
}

void ProfitAssistantView::Finish() {
  SetControls(true);
  const auto& cell = tableList[static_cast<std::size_t>(turn.CurSelectedIndex)];
  auto it = Data().allPrize.find(cell.prizeId);
  ViewParams params;
  params.Set("type", 6).Set("EnumType", it == Data().allPrize.end() ? 0 : it->second.prizeCate);
  params.Set("isShowTime", "true")
      .Set("time", cell.word->GetGameObject().ActiveSelf() ? cell.word->GetText() : cell.numText->GetText());
  if (auto* c = ViewContoller::instance()) c->CreateView(ENUM_VIEWS::ProfitGain, std::move(params));
}

void ProfitAssistantView::OnDestroy() {
  m_refresh.Disconnect();
}

// ---- view 32: dividend cash-out

engine::GameObject& ProfitWithdrawView::Build(engine::GameObject& parent) {
  static const char* const kAmounts[kOptions] = {"1", "5", "10", "", "50", "100"};
  engine::GameObject& root = uikit::Stretched(parent, "ProfitWithdrawView");
  engine::GameObject& card = Card(root, {660, 900});
  auto& view = root.AddComponent<ProfitWithdrawView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 42, {560, 60}, {0, 390}, redlook::kGold, true);
  uikit::Label(card, "labValueTitle", LocalizeUtil::GetText("profit_withdraw_value"), 26, {560, 40}, {0, 310},
               redlook::kCream);
  view.valueText = &uikit::Label(card, "valueText", "0", 56, {560, 80}, {0, 250}, redlook::kGold, true);
  engine::GameObject& grid = card.AddChild("options");
  for (int i = 0; i < kOptions; ++i) {
    auto& option =
        uikit::MakeButton(grid, "option" + std::to_string(i),
                          LocalizeUtil::GetText("profit_withdraw_amount", std::string(kAmounts[i])),
                          {160, 100}, {0, 0}, redlook::kDeepRed);
    view.TList[static_cast<std::size_t>(i)] = &option;
    view.marks[static_cast<std::size_t>(i)] =
        &uikit::Panel(option.GetGameObject(), "selected", {170, 110}, {0, 0}, redlook::kGold, 14);
    view.marks[static_cast<std::size_t>(i)]->SetActive(false);
    OnClick(option, [&view, i] { view.Select(i); });
  }
  auto& withdraw = redlook::GoldButton(card, "btnWithdraw", LocalizeUtil::GetText("profit_withdraw_button"),
                                       {380, 100}, {0, -250});
  OnClick(withdraw, [&view] { view.WithdrawClick(); });
  auto& records = uikit::MakeButton(card, "btnRecord", LocalizeUtil::GetText("profit_withdraw_records"),
                                    {260, 70}, {0, -360});
  OnClick(records, [&view] { view.RecordClick(); });
  Opens(uikit::MakeButton(card, "btnDetail", LocalizeUtil::GetText("profit_details_withdraw"), {260, 56},
                          {0, -430}, redlook::kDeepRed),
        ENUM_VIEWS::ProfitWithDrwDetailView);
  OnClick(uikit::CloseButton(card), [&view] { view.OnCloseClick(); });
  return root;
}

void ProfitWithdrawView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  labTitle->SetText(LocalizeUtil::GetText("profit_withdraw_title"));
  m_refresh = Data().ViewRefresh.Connect([this] { RefreshView(); });
  RefreshView();
}

void ProfitWithdrawView::RefreshView() {
  const auto& d = Data();
  valueText->SetText(Number(d.amount));
  int visible = 0, first = -1;
  for (int i = 0; i < kOptions; ++i) {
    const int type = kRedeemTypes[i];
    // The small amounts show only while their ticket is held; the others show and wait for theirs.
    const bool shown = type != 0 && ((type != 7 && type != 8) || d.CheckWithDrawIsEnough(type));
    engine::Button& option = *TList[static_cast<std::size_t>(i)];
    option.GetGameObject().SetActive(shown);
    if (!shown) continue;
    option.GetGameObject().Transform().anchoredPosition = {
        static_cast<float>(visible % 3) * 180.5f - 180.5f,
        251.0f - static_cast<float>(visible / 3) * 130.0f - 180.0f};
    option.SetInteractable(d.CheckWithDrawIsEnough(type));
    if (first < 0) first = i;
    ++visible;
  }
  if (first >= 0) Select(first);
}

void ProfitWithdrawView::Select(int position) {
  for (int i = 0; i < kOptions; ++i) marks[static_cast<std::size_t>(i)]->SetActive(i == position);
  MoneySelected(kRedeemTypes[position]);
}

void ProfitWithdrawView::MoneySelected(int type) {
  redeemType = type;
}

void ProfitWithdrawView::WithdrawClick() {
  const auto* client = wsnet::RedPacketData::Instance();
  const bool bound = client && client->unionId && !client->unionId->empty();
  if (!bound) {
    ViewContoller::ShowMessageUI(LocalizeUtil::GetText("profit_bind_title"),
                                 LocalizeUtil::GetText("profit_bind_text"), 26, "", [] {
                                   if (auto* c = ViewContoller::instance())
                                     c->CreateView(ENUM_VIEWS::RedGuide);
                                 });
    return;
  }
  if (!Data().CheckWithDrawIsEnough(redeemType)) {
    MoneyPopTip::ShowAddMoney(LocalizeUtil::GetText("profit_withdraw_short"));
    return;
  }
  ProfitRequests::SendRedeemBonusRequest(redeemType);
}

void ProfitWithdrawView::RecordClick() {
  if (auto* c = ViewContoller::instance()) c->CreateView(ENUM_VIEWS::ProfitWithdrawalrRecord);
}

void ProfitWithdrawView::OnDestroy() {
  m_refresh.Disconnect();
}

// ---- view 30: the dragon ranking

engine::GameObject& ProfitRankCellView::Build(engine::GameObject& parent, const RankItem& item, bool mine) {
  const float y = mine ? 0.0f : 330.0f - 76.0f * static_cast<float>(item.ranking - 1);
  engine::GameObject& row = uikit::Panel(parent, mine ? "mine" : "rank" + std::to_string(item.ranking),
                                         {600, 68}, {0, y}, mine ? redlook::kGold : redlook::kDeepRed, 12);
  row.AddComponent<ProfitRankCellView>();
  const engine::Color ink = mine ? redlook::kDeepRed : redlook::kCream;
  if (item.ranking >= 1 && item.ranking <= 3 && !mine) {
    engine::GameObject& badge =
        uikit::Panel(row, "rank_" + std::to_string(item.ranking), {54, 54}, {-260, 0}, redlook::kGold, 27);
    uikit::Label(badge, "n", std::to_string(item.ranking), 26, {54, 54}, {0, 0}, redlook::kDeepRed, true);
  } else {
    uikit::Label(row, "ranking", std::to_string(item.ranking), 26, {80, 50}, {-260, 0}, ink, true);
  }
  const std::string name = mine                    ? LocalizeUtil::GetText("profit_rank_me")
                           : item.nickname.empty() ? "-"
                                                   : item.nickname;
  uikit::Label(row, "nickname", name, 24, {180, 50}, {-120, 0}, ink);
  uikit::Label(row, "score", LocalizeUtil::GetText("profit_rank_score", static_cast<long long>(item.score)),
               24, {220, 50}, {80, 0}, ink, true);
  uikit::Label(row, "lv", "LV." + std::to_string(item.lv), 22, {90, 50}, {240, 0}, ink);
  return row;
}

engine::GameObject& ProfitRankView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "ProfitRankView");
  engine::GameObject& card = Card(root, {660, 1060});
  auto& view = root.AddComponent<ProfitRankView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 42, {560, 60}, {0, 470}, redlook::kGold, true);
  view.content = &card.AddChild("content");
  view.content->Transform().SetSize({620, 800});
  view.content->Transform().anchoredPosition = {0, 0};
  view.labEmpty = &uikit::Label(card, "labEmpty", LocalizeUtil::GetText("record_empty"), 28, {560, 50},
                                {0, 200}, redlook::kCream);
  view.mineRow = &card.AddChild("mineRow");
  view.mineRow->Transform().SetSize({620, 80});
  view.mineRow->Transform().anchoredPosition = {0, -440};
  OnClick(uikit::CloseButton(card), [&view] { view.OnCloseClick(); });
  return root;
}

void ProfitRankView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  labTitle->SetText(LocalizeUtil::GetText("profit_rank_title"));
  content->DestroyChildren();
  mineRow->DestroyChildren();
  m_next = 1;
  ProfitRankCellView::Build(*mineRow, Data().GetMyRank(), true);
  labEmpty->GetGameObject().SetActive(!Data().GetRankItem(1).has_value());
}

void ProfitRankView::Update() {
  // One cell per frame while the ranking has records (the page holds ten rows).
  if (m_next > 10) return;
  auto item = Data().GetRankItem(m_next);
  if (!item) {
    m_next = 11;
    return;
  }
  ProfitRankCellView::Build(*content, *item, false);
  ++m_next;
}

void ProfitRankView::OnDestroy() {}

// ---- views 27, 28, 34, 36: information pages

engine::GameObject& ProfitInfoView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "ProfitInfoView");
  engine::GameObject& card = Card(root, {640, 820});
  auto& view = root.AddComponent<ProfitInfoView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 40, {560, 60}, {0, 350}, redlook::kGold, true);
  view.labText = &uikit::Label(card, "labText", "", 26, {560, 600}, {0, -20}, redlook::kCream);
  OnClick(uikit::CloseButton(card), [&view] { view.OnCloseClick(); });
  return root;
}

void ProfitInfoView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  const std::string key = id == ENUM_VIEWS::ProfitEarnings       ? "profit_info_earnings"
                          : id == ENUM_VIEWS::ProfitDetails      ? "profit_info_details"
                          : id == ENUM_VIEWS::ProfitDetailFriend ? "profit_info_friends"
                                                                 : "profit_info_withdraw";
  labTitle->SetText(LocalizeUtil::GetText(key + "_title"));
  labText->SetText(LocalizeUtil::GetText(key));
}

// ---- view 29: the share text

engine::GameObject& ProfitShareView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "ProfitShareView");
  engine::GameObject& card = Card(root, {640, 720});
  auto& view = root.AddComponent<ProfitShareView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 40, {560, 60}, {0, 300}, redlook::kGold, true);
  engine::GameObject& box = uikit::Panel(card, "textBox", {580, 440}, {0, 0}, redlook::kDeepRed, 16);
  view.labText = &uikit::Label(box, "labText", "", 24, {540, 420}, {0, 0}, redlook::kCream);
  OnClick(uikit::CloseButton(card), [&view] { view.OnCloseClick(); });
  return root;
}

void ProfitShareView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  labTitle->SetText(LocalizeUtil::GetText("profit_share_title"));
  const auto [link, code] = ProfitViews::Share();
  labText->SetText(LocalizeUtil::GetText("profit_share_text", std::vector<std::string>{link, code}));
}

// ---- view 31: what was gained

engine::GameObject& ProfitGainView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "ProfitGainView");
  engine::GameObject& card = Card(root, {600, 640});
  auto& view = root.AddComponent<ProfitGainView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 40, {520, 60}, {0, 260}, redlook::kGold, true);
  view.picture = &uikit::Panel(card, "picture", {220, 220}, {0, 60}, redlook::kGold, 110);
  view.pictureText =
      &uikit::Label(*view.picture, "name", "", 48, {200, 200}, {0, 0}, redlook::kDeepRed, true);
  view.gainTitle = &uikit::Label(card, "labGain", "", 30, {520, 50}, {0, -100}, redlook::kGold, true);
  view.timeText = &uikit::Label(card, "labTime", "", 26, {520, 40}, {0, -150}, redlook::kCream);
  auto& ok =
      redlook::GoldButton(card, "btnOk", LocalizeUtil::GetText("profit_gain_ok"), {300, 90}, {0, -240});
  OnClick(ok, [&view] { view.OnCloseClick(); });
  OnClick(uikit::CloseButton(card), [&view] { view.OnCloseClick(); });
  return root;
}

void ProfitGainView::InitView(ENUM_VIEWS id, const ViewParams& params) {
  InitTitle(id);
  labTitle->SetText(LocalizeUtil::GetText("profit_gain_title"));
  const int type = static_cast<int>(params.Int("type").value_or(0));
  if (type >= 1 && type <= 5) {
    pictureText->SetText(LocalizeUtil::GetText(kPieceKeys[type - 1]));
    gainTitle->SetText(
        LocalizeUtil::GetText("profit_gain_piece", LocalizeUtil::GetText(kPieceKeys[type - 1])));
  } else if (type == 10) {
    pictureText->SetText(LocalizeUtil::GetText("profit_dragon"));
    gainTitle->SetText(LocalizeUtil::GetText("profit_compound_done"));
  } else {
    pictureText->SetText(params.String("time").value_or(""));
    gainTitle->SetText(LocalizeUtil::GetText("profit_spin_won", params.String("time").value_or("")));
  }
  const bool showTime =
      params.String("isShowTime").value_or("") == "true" && params.Int("EnumType").value_or(0) != 6;
  timeText->GetGameObject().SetActive(showTime);
  timeText->SetText(showTime ? params.String("time").value_or("") : "");
}

// ---- view 41: the close confirmation

engine::GameObject& ProfitCloseTip::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "ProfitCloseTip");
  engine::GameObject& card = Card(root, {600, 520});
  auto& view = root.AddComponent<ProfitCloseTip>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 40, {520, 60}, {0, 190}, redlook::kGold, true);
  view.labText = &uikit::Label(card, "labText", "", 28, {520, 200}, {0, 40}, redlook::kCream);
  view.ok = &redlook::GoldButton(card, "btnOk", "", {230, 90}, {-130, -170});
  view.close = &uikit::MakeButton(card, "btnClose", "", {230, 90}, {130, -170});
  return root;
}

void ProfitCloseTip::InitView(ENUM_VIEWS id, const ViewParams& params) {
  InitTitle(id);
  labTitle->SetText(LocalizeUtil::GetText("world_des1"));
  labText->SetText(LocalizeUtil::GetText("world_des2"));
  redlook::SetButtonText(&ok->GetGameObject(), LocalizeUtil::GetText("world_des3"));
  redlook::SetButtonText(&close->GetGameObject(), LocalizeUtil::GetText("world_des4"));
  auto callback = params.GetAction("callback");
  OnClick(*ok, [this, callback] {
    CloseView();
    if (callback) callback();
  });
  // Dismissing only closes: it never starts the callback (a video or anything else).
  OnClick(*close, [this] { BtnCloseClick(); });
}

void ProfitCloseTip::BtnOkClick() {
  CloseView();
}

void ProfitCloseTip::BtnCloseClick() {
  CloseView();
}
