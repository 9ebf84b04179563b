/*
 * Drives the red-packet panel and its buttons. Awake binds the children and applies the client's
 * entry flag; Update then follows that flag, the server time and the features available, so the
 * panel corrects itself without being told. The first Update with the panel shown starts three
 * repeating timers, which reveal the video button and send two red packets flying across the
 * panel. Clicks mostly open a view by id, while the points hub and the buff go through callbacks
 * that may be absent. The static instance lets callers switch the panel without holding it.
 */
#include "activities/redpacket/ButtonRedPacket.h"

#include "activities/redpacket/FlyRedpack.h"
#include "activities/redpacket/LevelRedData.h"
#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"
#include "ui/kit/RewardRandom.h"
#include "ui/kit/RewardText.h"

using wsnet::RedPacketData;

namespace {

// Does nothing when there is no view controller, so the click handlers need no test of their own.
void Open(ENUM_VIEWS id, std::optional<ViewParams> params = std::nullopt) {
  if (ViewContoller* controller = ViewContoller::instance()) controller->CreateView(id, std::move(params));
}

}  // namespace

// A template without this component counts as a failure too: the error is logged, the object
// destroyed and null returned.
ButtonRedPacket* ButtonRedPacket::Create(engine::GameObject& parent) {
  engine::GameObject* holder = ViewContoller::InstantiateTemplate(kTemplatePath, parent);
  ButtonRedPacket* self = holder ? holder->GetComponent<ButtonRedPacket>() : nullptr;
  if (self == nullptr) {
    wslog::Error("[ButtonRedPacket] No red-packet panel: ", kTemplatePath, " does not load or has no panel.");
    if (holder) holder->Destroy();
    return nullptr;
  }
  // The flying red packet flies behind the screen's own buttons, so it
  // never covers them.
  self->flyLayer = &parent;
  return self;
}

// Returns null after logging when the panel, the slot or the entry's button is missing, and
// destroys an entry made without a button. The caller connects the click to the returned button.
engine::Button* ButtonRedPacket::AddEntry(const std::string& slot, const std::string& name,
                                          const std::string& text) {
  engine::GameObject* spot = panel ? panel->Find(slot) : nullptr;
  engine::GameObject* entry = spot ? ViewContoller::InstantiateTemplate(kEntryTemplatePath, *spot) : nullptr;
  engine::Button* button = entry ? entry->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) {
    wslog::Error("[ButtonRedPacket] No entry ", name, ": the panel has no ", slot, " or ", kEntryTemplatePath,
                 " has no button.");
    if (entry) entry->Destroy();
    return nullptr;
  }
  entry->SetName(name);
  if (slot != "Entries") {
    // A fixed spot: the entry fills it.
    engine::RectTransform& rt = entry->Transform();
    // Anchors at opposite corners with no offset and no extra size stretch the entry over its
    // whole slot. Under "Entries" the template's own placement is kept.
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {0, 0};
  }
  redlook::SetButtonText(entry, text);
  return button;
}

// The instance is set before ApplyEntry. Without a panel ApplyEntry is skipped, m_decided stays
// false and the first Update makes the decision instead.
void ButtonRedPacket::Awake() {
  s_instance = this;
  ViewBinder bind(*this, m_missing);
  panel = bind.Object("Panel");
  buttonmain = bind.Object("Panel/buttonmain");
  labMainMoney = bind.Text("Panel/buttonmain/Label");
  moneyText = bind.Text("Panel/moneyText");
  btnShop = bind.Object("Panel/btnShop");
  labShop = bind.Text("Panel/btnShop/Label");
  btnLottery = bind.Object("Panel/btnLottery");
  labLottery = bind.Text("Panel/btnLottery/Label");
  btnBuff = bind.Object("Panel/btnBuff");
  labBuff = bind.Text("Panel/btnBuff/Label");
  levelRed = bind.Object("Panel/levelRed");
  levelRedBtn = bind.Object("Panel/levelRed/levelRedBtn");
  yiyuan = bind.Object("Panel/yiyuan");
  redImg = bind.Object("Panel/redImg");
  scoreVideo = bind.Object("Panel/scoreVideo");
  signTip = bind.Object("Panel/signTip");
  bind.Click("Panel/buttonmain", [this] { ShowTaskView(); });
  bind.Click("Panel/btnShop", [this] { ShowRedPacketUI(); });
  bind.Click("Panel/btnLottery", [this] { ShowLotteryView(); });
  bind.Click("Panel/btnBuff", [this] { ShowBuffTip(); });
  bind.Click("Panel/levelRed/levelRedBtn", [this] { ShowLevelRed(); });
  bind.Click("Panel/yiyuan", [this] { ShowOneYuan(); });
  bind.Click("Panel/redImg", [this] { ShowRandRedpack(); });
  // Covers only labels with a fixed text; those showing an amount are written by UpdateText.
  auto label = [&bind](const char* path, const char* key) {
    if (engine::Text* text = bind.Text(path)) text->SetText(LocalizeUtil::GetText(key));
  };
  label("Panel/moneyText", "redapck_money");
  label("Panel/btnLottery/Label", "get_score");
  label("Panel/btnBuff/Label", "obtainBuffMore");
  label("Panel/levelRed/levelRedBtn/Label", "description_14");
  label("Panel/yiyuan/Label", "description_17");
  label("Panel/redImg/Label", "description_18");
  if (scoreVideo != nullptr && s_points.attachScoreVideo) s_points.attachScoreVideo(*scoreVideo);
  if (panel != nullptr) ApplyEntry();
}

// With no client the panel is hidden. Connect runs in either case, so task changes are heard while
// the panel is hidden.
void ButtonRedPacket::ApplyEntry() {
  RedPacketData* client = RedPacketData::Instance();
  if (client != nullptr && client->GetRedPacketEntry()) {
    ShowButton();
  } else {
    HideButton();
  }
  m_decided = true;
  Connect();
}

// Can be called repeatedly: an existing connection is kept, and a missing client is tried again
// when Update next shows the panel.
void ButtonRedPacket::Connect() {
  RedPacketData* client = RedPacketData::Instance();
  if (client == nullptr || m_taskRefresh.Connected()) return;
  m_taskRefresh = client->TaskRefresh.Connect([this] { RefreshTask(); });
}

// The task handler holds this object, so it is disconnected first.
void ButtonRedPacket::OnDestroy() {
  m_taskRefresh.Disconnect();
  engine::GameObject* layer = flyLayer ? flyLayer : GetGameObject().Parent();
  // FlyRedpack's container is shared, so it is reset only if this panel started it and it still
  // points at this panel's layer. The layer is chosen exactly as in StartBadges, or the comparison
  // would fail.
  if (m_badgesStarted && FlyRedpack::container == layer) FlyRedpack::Reset();
  if (s_instance == this) s_instance = nullptr;
}

// The choice lasts only while it agrees with the client's entry flag: Update compares the two and
// sets the panel back if they differ.
void ButtonRedPacket::SetActiveButton(bool flag) {
  wslog::Info("[ButtonRedPacket] SetActiveButton flag = ", flag ? "True" : "False");
  if (s_instance == nullptr) return;
  if (flag) {
    s_instance->ShowButton();
  } else {
    s_instance->HideButton();
  }
}

// The yiyuan button starts hidden and waits for the next task refresh to decide on it. The other
// calls bring buttons, amounts and the sign marker up to date at once.
void ButtonRedPacket::ShowButton() {
  m_shown = true;
  if (panel) panel->SetActive(true);
  if (yiyuan) yiyuan->SetActive(false);
  OfferBuiltFeatures();
  UpdateText();
  UpdateSignState();
}

// buttonmain is switched off as well; OfferBuiltFeatures brings it back on the next showing if its
// view is built.
void ButtonRedPacket::HideButton() {
  m_shown = false;
  if (panel) panel->SetActive(false);
  if (buttonmain) buttonmain->SetActive(false);
}

bool ButtonRedPacket::IsShown() const {
  return m_shown && panel != nullptr && panel->ActiveSelf();
}

void ButtonRedPacket::Update() {
  RedPacketData* client = RedPacketData::Instance();
  const bool entry = client != nullptr && client->GetRedPacketEntry();
  // m_decided forces one decision even when the flag and m_shown are both false at the start, so a
  // panel that the template left active is still hidden.
  if (entry != m_shown || !m_decided) {
    m_decided = true;
    if (entry) {
      Connect();
      ShowButton();
    } else {
      HideButton();
    }
  }
  // A new server time may be a new day: the sign marker follows it.
  if (const int serverTime = client ? client->GetServerTime() : 0; serverTime != m_serverTime) {
    // Remembered so that the sign state is asked for only when the time changes, not on every
    // Update.
    m_serverTime = serverTime;
    UpdateSignState();
  }
  if (m_shown) {
    // An activity may land after the panel: its button appears by itself.
    OfferBuiltFeatures();
    UpdateText();
    // Started here and not in Awake, because Create sets flyLayer only after the template has been
    // instantiated.
    if (!m_badgesStarted) StartBadges();
  }
}

// The timers repeat without being started again, so m_badgesStarted stays set when the panel is
// hidden and shown once more. Without a flyLayer the parent object serves as the layer.
void ButtonRedPacket::StartBadges() {
  if (m_badgesStarted) return;
  m_badgesStarted = true;
  UpdateTime();
  UpdateTime2();
  UpdateTime3();
  if (engine::GameObject* layer = flyLayer ? flyLayer : GetGameObject().Parent())
    FlyRedpack::InitWork(*layer);
}

// Runs on every Update while the panel is shown, so a change in points needs no event. No client
// counts as 0 points.
void ButtonRedPacket::UpdateText() {
  RedPacketData* client = RedPacketData::Instance();
  const int points = client ? client->GetAP() : 0;
  const std::string money = rewardtext::CashOfPoints(points);
  if (labShop) labShop->SetText(LocalizeUtil::GetText("cash_out_button", money));
  if (labMainMoney) rewardtext::SetMarkupText(*labMainMoney, "<color=#FFFFFF>" + money + "</color>");
}

// The button needs its task to exist, and also either enough points to reach scoreLimit or at
// least one change record. A player below the limit with one record therefore still sees it.
void ButtonRedPacket::RefreshTask() {
  RedPacketData* client = RedPacketData::Instance();
  if (client == nullptr || yiyuan == nullptr) return;
  const bool show = client->GetTaskData(kOneYuanTask) != nullptr &&
                    (client->GetAP() >= client->scoreLimit || !client->GetChangeRecordList().empty());
  yiyuan->SetActive(show);
}

// Without a sign-in callback the marker stays hidden.
void ButtonRedPacket::UpdateSignState() {
  if (signTip) signTip->SetActive(s_signedToday && s_signedToday());
}

void ButtonRedPacket::ShowRedPacketUI() {
  Open(ENUM_VIEWS::WITH_DRAWAL);
}

// The flying picture is hidden before its view opens; the timer may show it again later.
void ButtonRedPacket::ShowLevelRed() {
  if (levelRed) levelRed->SetActive(false);
  Open(ENUM_VIEWS::LevelRedpack);
}

void ButtonRedPacket::ShowLotteryView() {
  if (s_points.openPointsHub) s_points.openPointsHub();
}

void ButtonRedPacket::ShowShareView() {
  Open(ENUM_VIEWS::COMMISSIONVIEW_RECORD);
}

void ButtonRedPacket::ShowBuffTip() {
  if (s_openBuff) s_openBuff();
}

// Called on every Update, so a button is touched only when its state really differs. Availability
// is asked anew each time.
void ButtonRedPacket::OfferBuiltFeatures() {
  auto offer = [](engine::GameObject* button, bool built) {
    if (button != nullptr && button->ActiveSelf() != built) button->SetActive(built);
  };
  offer(btnShop, ViewContoller::IsViewBuilt(ENUM_VIEWS::WITH_DRAWAL));
  // The points button needs both callbacks and a yes from hasPointsHub; having only the opener is
  // not enough.
  offer(btnLottery, s_points.openPointsHub && s_points.hasPointsHub && s_points.hasPointsHub());
  offer(btnBuff, static_cast<bool>(s_openBuff));
  offer(buttonmain, ViewContoller::IsViewBuilt(ENUM_VIEWS::TASK_VIEW));
}

void ButtonRedPacket::ShowOneYuan() {
  Open(ENUM_VIEWS::OneYuanRedpack);
}

void ButtonRedPacket::ShowRandRedpack() {
  if (redImg) redImg->SetActive(false);
  Open(ENUM_VIEWS::RandRedpack);
}

void ButtonRedPacket::ShowProfit() {
  Open(ENUM_VIEWS::ProfitMain);
}

void ButtonRedPacket::ShowProfitAssisant() {
  Open(ENUM_VIEWS::ProfitAssistant);
}

void ButtonRedPacket::CompoundClick() {
  Open(ENUM_VIEWS::ProfitCompound);
}

// An unsigned day opens the reward view. A signed one opens the overview, with its parameters
// passed as text.
void ButtonRedPacket::ShowSignView() {
  const bool signedToday = s_signedToday && s_signedToday();
  if (!signedToday) {
    Open(ENUM_VIEWS::DaySignedRewardView);
    return;
  }
  ViewParams params;
  params.Set("isSigned", "true");
  // Without the sign-in activity there is no round yet: its first day.
  params.Set("curDay", std::to_string(s_curSignDay ? s_curSignDay() : 0));
  Open(ENUM_VIEWS::DaySignedView, params);
}

void ButtonRedPacket::ShowScratchCard() {
  Open(ENUM_VIEWS::ScratchCardMain);
}

void ButtonRedPacket::ShowTaskView() {
  Open(ENUM_VIEWS::TASK_VIEW);
}

// Shows the button only while its task exists and is not completed; otherwise its present state is
// left alone.
void ButtonRedPacket::ShowScoreVideo() {
  RedPacketData* client = RedPacketData::Instance();
  const auto* task = client ? client->GetTaskData(kScoreVideoTask) : nullptr;
  if (task == nullptr || task->status == RedPacketData::COMPLETED || scoreVideo == nullptr) return;
  scoreVideo->SetActive(true);
}

// Sends the picture across the panel on a slanted line, unless its task is missing or completed.
void ButtonRedPacket::ShowRandRed() {
  RedPacketData* client = RedPacketData::Instance();
  const auto* task = client ? client->GetTaskData(kRandomRedTask) : nullptr;
  if (task == nullptr || task->status == RedPacketData::COMPLETED || redImg == nullptr || panel == nullptr)
    return;
  const engine::Vector2 size = panel->Transform().Size();
  // A random height in the upper half; the end height mirrors it. With a panel of 1000 by 600 and
  // r = 200, the flight goes from (-50, -200) to (1180, -400). At r = 300 it is level.
  const float r = static_cast<float>(RewardRandom::Between(0.0, size.y / 2));
  redImg->SetActive(true);
  redImg->Transform().anchoredPosition = {-50, -r};
  engine::Tween::PositionX(*redImg, engine::TweenStyle::Linear, -50, size.x + 180, 15000);
  // The two axes are separate tweens with equal style and duration, which together make a straight
  // line.
  engine::Tween::PositionY(*redImg, engine::TweenStyle::Linear, -r, r - size.y, 15000);
}

// A negative prize id means no flight. The resting x is read before moving, and every leg is
// computed from it.
void ButtonRedPacket::ShowLevelRedImg() {
  if (LevelRedData::Instance().GetLevelRedprizeId(0) < 0 || levelRed == nullptr || panel == nullptr) return;
  const float w = panel->Transform().Size().x;
  const float x = levelRed->Transform().anchoredPosition.x;
  levelRed->SetActive(true);
  // There and back, twice.
  auto back = [x, w](engine::GameObject& o) {
    engine::Tween::PositionX(o, engine::TweenStyle::Linear, x + w + 100, x, 10000, engine::LoopType::None,
                             [x, w](engine::GameObject& again) {
                               engine::Tween::PositionX(
                                   again, engine::TweenStyle::Linear, x, x + w + 100, 10000,
                                   engine::LoopType::None, [x, w](engine::GameObject& last) {
                                     engine::Tween::PositionX(last, engine::TweenStyle::Linear, x + w + 100,
                                                              x, 10000);
                                   });
                             });
  };
  engine::Tween::PositionX(*levelRed, engine::TweenStyle::Linear, x, x + w + 100, 10000,
                           engine::LoopType::None, back);
}

// First after 60 seconds, then every 120. The three timers start at different delays, so their
// first showings are spread out.
void ButtonRedPacket::UpdateTime() {
  InvokeRepeating(60.0f, 120.0f, [this] { ShowScoreVideo(); });
}

void ButtonRedPacket::UpdateTime2() {
  // The task is checked at each firing, so once it is completed the timer goes on without showing
  // anything.
  InvokeRepeating(30.0f, 30.0f, [this] { ShowRandRed(); });
}

void ButtonRedPacket::UpdateTime3() {
  // The first flight comes after 45 seconds; the prize id is looked up again each time, so a prize
  // that arrives later is picked up.
  InvokeRepeating(45.0f, 120.0f, [this] { ShowLevelRedImg(); });
}
