#include "activities/redpacket/ButtonRedPacket.h"

#include "activities/redpacket/FlyRedpack.h"
#include "activities/redpacket/LevelRedData.h"
#include "config/LocalizeUtil.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"
#include "ui/kit/RewardRandom.h"
#include "ui/kit/RewardText.h"

using wsnet::RedPacketData;

namespace {

void Open(ENUM_VIEWS id, std::optional<ViewParams> params = std::nullopt) {
  if (ViewContoller* controller = ViewContoller::instance()) controller->CreateView(id, std::move(params));
}

engine::GameObject& Badge(engine::GameObject& parent, const std::string& name, const std::string& text,
                          engine::Vector2 position, std::function<void()> click) {
  engine::Button& button = redlook::GoldButton(parent, name, text, {120, 64}, position);
  if (auto* label = button.GetGameObject().GetComponentInChildren<engine::Text>()) label->SetFontSize(22);
  if (click) button.onClick.ConnectForever(std::move(click));
  return button.GetGameObject();
}

}  // namespace

ButtonRedPacket& ButtonRedPacket::Build(engine::GameObject& parent) {
  engine::GameObject& holder = parent.AddChild("ButtonRedPacket");
  holder.Transform().SetSize({680, 220});
  holder.Transform().anchoredPosition = {0, -522};
  // The panel fields are set before the component wakes up.
  auto& self = holder.AddComponent<ButtonRedPacket>();
  engine::GameObject& panelObject = redlook::RedCard(holder, "Panel", {680, 220}, {0, 0});
  self.panel = &panelObject;
  engine::GameObject& face = *panelObject.Find("Face");

  // The money is written in white, so the main button is the deep red one.
  engine::Button& main = uikit::MakeButton(face, "buttonmain", "", {290, 84}, {-165, 30}, redlook::kDeepRed);
  self.buttonmain = &main.GetGameObject();
  self.labMainMoney = main.GetGameObject().GetComponentInChildren<engine::Text>();
  main.onClick.ConnectForever([&self] { self.ShowTaskView(); });
  self.moneyText = &uikit::Label(face, "moneyText", LocalizeUtil::GetText("redapck_money"), 20, {290, 26},
                                 {-165, 86}, redlook::kCream, true);

  engine::Button& shop = redlook::GoldButton(face, "btnShop", "", {290, 84}, {165, 30});
  self.btnShop = &shop.GetGameObject();
  self.labShop = shop.GetGameObject().GetComponentInChildren<engine::Text>();
  self.labShop->SetFontSize(24);
  shop.onClick.ConnectForever([&self] { self.ShowRedPacketUI(); });

  engine::Button& lottery = redlook::GoldButton(face, "btnLottery", "", {200, 64}, {-215, -62});
  self.btnLottery = &lottery.GetGameObject();
  self.labLottery = lottery.GetGameObject().GetComponentInChildren<engine::Text>();
  self.labLottery->SetText(LocalizeUtil::GetText("get_score"));
  self.labLottery->SetFontSize(24);
  lottery.onClick.ConnectForever([&self] { self.ShowLotteryView(); });

  engine::Button& buff = redlook::GoldButton(face, "btnBuff", "", {200, 64}, {0, -62});
  self.btnBuff = &buff.GetGameObject();
  self.labBuff = buff.GetGameObject().GetComponentInChildren<engine::Text>();
  self.labBuff->SetText(LocalizeUtil::GetText("obtainBuffMore"));
  self.labBuff->SetFontSize(24);
  buff.onClick.ConnectForever([&self] { self.ShowBuffTip(); });

  // Badges along the panel's right end and top edge.
  self.levelRed = &face.AddChild("levelRed");
  self.levelRed->Transform().SetSize({120, 64});
  self.levelRed->Transform().anchoredPosition = {215, -62};
  self.levelRedBtn = &Badge(*self.levelRed, "levelRedBtn", LocalizeUtil::GetText("description_14"), {0, 0},
                            [&self] { self.ShowLevelRed(); });
  self.levelRed->SetActive(false);
  self.yiyuan = &Badge(face, "yiyuan", LocalizeUtil::GetText("description_17"), {-250, 128},
                       [&self] { self.ShowOneYuan(); });
  self.yiyuan->SetActive(false);
  self.redImg = &Badge(face, "redImg", LocalizeUtil::GetText("description_18"), {-50, 128},
                       [&self] { self.ShowRandRedpack(); });
  self.redImg->SetActive(false);
  self.scoreVideo = &Badge(face, "scoreVideo", "", {150, 128}, {});
  if (s_points.attachScoreVideo) s_points.attachScoreVideo(*self.scoreVideo);
  self.scoreVideo->SetActive(false);
  self.signTip = &redlook::Emblem(face, "signTip", 36, {310, 88});
  self.signTip->SetActive(false);
  // The flying red packet flies behind the screen's own buttons, so it
  // never covers them.
  self.flyLayer = &parent;
  self.ApplyEntry();
  return self;
}

void ButtonRedPacket::Awake() {
  s_instance = this;
  if (panel == nullptr) panel = GetGameObject().Find("Panel");
  if (panel != nullptr) ApplyEntry();
}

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

void ButtonRedPacket::Connect() {
  RedPacketData* client = RedPacketData::Instance();
  if (client == nullptr || m_taskRefresh.Connected()) return;
  m_taskRefresh = client->TaskRefresh.Connect([this] { RefreshTask(); });
}

void ButtonRedPacket::OnDestroy() {
  m_taskRefresh.Disconnect();
  engine::GameObject* layer = flyLayer ? flyLayer : GetGameObject().Parent();
  if (m_badgesStarted && FlyRedpack::container == layer) FlyRedpack::Reset();
  if (s_instance == this) s_instance = nullptr;
}

void ButtonRedPacket::SetActiveButton(bool flag) {
  wslog::Info("[ButtonRedPacket] SetActiveButton flag = ", flag ? "True" : "False");
  if (s_instance == nullptr) return;
  if (flag) {
    s_instance->ShowButton();
  } else {
    s_instance->HideButton();
  }
}

void ButtonRedPacket::ShowButton() {
  m_shown = true;
  if (panel) panel->SetActive(true);
  if (buttonmain) buttonmain->SetActive(true);
  if (yiyuan) yiyuan->SetActive(false);
  UpdateText();
  UpdateSignState();
}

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
    m_serverTime = serverTime;
    UpdateSignState();
  }
  if (m_shown) {
    UpdateText();
    if (!m_badgesStarted) StartBadges();
  }
}

void ButtonRedPacket::StartBadges() {
  if (m_badgesStarted) return;
  m_badgesStarted = true;
  UpdateTime();
  UpdateTime2();
  UpdateTime3();
  if (engine::GameObject* layer = flyLayer ? flyLayer : GetGameObject().Parent())
    FlyRedpack::InitWork(*layer);
}

void ButtonRedPacket::UpdateText() {
  RedPacketData* client = RedPacketData::Instance();
  const int points = client ? client->GetAP() : 0;
  const std::string money = rewardtext::Money(points) + "USD";
  if (labShop) labShop->SetText(money + "\nCash out");
  if (labMainMoney) rewardtext::SetMarkupText(*labMainMoney, "<color=#FFFFFF>" + money + "</color>");
}

void ButtonRedPacket::RefreshTask() {
  RedPacketData* client = RedPacketData::Instance();
  if (client == nullptr || yiyuan == nullptr) return;
  const bool show = client->GetTaskData(kOneYuanTask) != nullptr &&
                    (client->GetAP() >= client->scoreLimit || !client->GetChangeRecordList().empty());
  yiyuan->SetActive(show);
}

void ButtonRedPacket::UpdateSignState() {
  if (signTip) signTip->SetActive(s_signedToday && s_signedToday());
}

void ButtonRedPacket::ShowRedPacketUI() {
  Open(ENUM_VIEWS::WITH_DRAWAL);
}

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
  ViewContoller::ShowMessageUI(LocalizeUtil::GetText("Text_option_title"),
                               LocalizeUtil::GetText("obtainBuffMore"), 26, "");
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

void ButtonRedPacket::ShowScoreVideo() {
  RedPacketData* client = RedPacketData::Instance();
  const auto* task = client ? client->GetTaskData(kScoreVideoTask) : nullptr;
  if (task == nullptr || task->status == RedPacketData::COMPLETED || scoreVideo == nullptr) return;
  scoreVideo->SetActive(true);
}

void ButtonRedPacket::ShowRandRed() {
  RedPacketData* client = RedPacketData::Instance();
  const auto* task = client ? client->GetTaskData(kRandomRedTask) : nullptr;
  if (task == nullptr || task->status == RedPacketData::COMPLETED || redImg == nullptr || panel == nullptr)
    return;
  const engine::Vector2 size = panel->Transform().Size();
  const float r = static_cast<float>(RewardRandom::Between(0.0, size.y / 2));
  redImg->SetActive(true);
  redImg->Transform().anchoredPosition = {-50, -r};
  engine::Tween::PositionX(*redImg, engine::TweenStyle::Linear, -50, size.x + 180, 15000);
  engine::Tween::PositionY(*redImg, engine::TweenStyle::Linear, -r, r - size.y, 15000);
}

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

void ButtonRedPacket::UpdateTime() {
  InvokeRepeating(60.0f, 120.0f, [this] { ShowScoreVideo(); });
}

void ButtonRedPacket::UpdateTime2() {
  InvokeRepeating(30.0f, 30.0f, [this] { ShowRandRed(); });
}

void ButtonRedPacket::UpdateTime3() {
  InvokeRepeating(45.0f, 120.0f, [this] { ShowLevelRedImg(); });
}
