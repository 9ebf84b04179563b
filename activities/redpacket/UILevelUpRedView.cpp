#include "activities/redpacket/UILevelUpRedView.h"

#include "config/LocalizeUtil.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/ViewContoller.h"
#include "ui/kit/MoneyPopTip.h"
#include "ui/kit/RedPacketLook.h"
#include "ui/kit/RewardCard.h"
#include "ui/kit/RewardText.h"

using wsnet::RedPacketData;

namespace {

void PayLevelRedPacket() {
  RedPacketData::SendPlayerEvent(RedPacketData::FINISH_COUNT, RedPacketData::WATCH_CROSSVIDEO_COUNT, 0, 1);
  if (RedPacketData* client = RedPacketData::Instance()) client->SendGetChangescoreRecordListRequest();
}

}  // namespace

engine::GameObject& UILevelUpRedView::Build(engine::GameObject& parent) {
  RewardCard c = RewardCard::Build(parent, "UILevelUpRedView");
  auto& view = c.root->AddComponent<UILevelUpRedView>();
  view.labTitle = c.title;
  view.labRed = c.red;
  view.labRedMoney = c.redMoney;
  view.labCurPoints = c.current;
  view.labCurMoney = c.currentMoney;
  view.btnVideo = &c.button->GetGameObject();
  view.btnVideo->SetName("btnVideo");
  view.labVideo = c.buttonLabel;
  engine::GameObject& panel = *c.button->GetGameObject().Parent();
  engine::Button& sure = redlook::GoldButton(panel, "btnSure", "", {380, 104}, {0, -300});
  view.btnSure = &sure.GetGameObject();
  view.labSure = sure.GetGameObject().GetComponentInChildren<engine::Text>();
  view.btnClose = &c.close->GetGameObject();
  view.Bind();
  return *c.root;
}

void UILevelUpRedView::Bind() {
  if (m_bound) return;
  m_bound = true;
  if (auto* b = btnVideo ? btnVideo->GetComponent<engine::Button>() : nullptr)
    b->onClick.ConnectForever([this] { ShowReward(); });
  if (auto* b = btnSure ? btnSure->GetComponent<engine::Button>() : nullptr)
    b->onClick.ConnectForever([this] { ShowReward(); });
  if (auto* b = btnClose ? btnClose->GetComponent<engine::Button>() : nullptr)
    b->onClick.ConnectForever([this] { BtnCloseClick(); });
}

void UILevelUpRedView::Awake() {
  if (m_fromTemplate) Bind();
}

void UILevelUpRedView::ReadFields(const engine::TemplateFields& f) {
  UIBaseView::ReadFields(f);
  m_fromTemplate = true;
  labRed = f.ComponentRef<engine::Text>("labRed");
  labRedMoney = f.ComponentRef<engine::Text>("labRedMoney");
  labCurPoints = f.ComponentRef<engine::Text>("labCurPoints");
  labCurMoney = f.ComponentRef<engine::Text>("labCurMoney");
  btnVideo = f.Object("btnVideo");
  labVideo = f.ComponentRef<engine::Text>("labVideo");
  btnSure = f.Object("btnSure");
  labSure = f.ComponentRef<engine::Text>("labSure");
  btnClose = f.Object("btnClose");
}

std::vector<std::pair<std::string, const engine::GameObject*>> UILevelUpRedView::TemplateRefs() const {
  auto obj = [](const engine::Text* t) -> const engine::GameObject* {
    return t ? &t->GetGameObject() : nullptr;
  };
  return {{"labTitle", obj(labTitle)},       {"labRed", obj(labRed)},
          {"labRedMoney", obj(labRedMoney)}, {"labCurPoints", obj(labCurPoints)},
          {"labCurMoney", obj(labCurMoney)}, {"btnVideo", btnVideo},
          {"labVideo", obj(labVideo)},       {"btnSure", btnSure},
          {"labSure", obj(labSure)},         {"btnClose", btnClose}};
}

void UILevelUpRedView::RegisterBuilder() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::LevelRedpack,
                                 [](engine::GameObject& parent) { return &Build(parent); });
}

void UILevelUpRedView::InitView(ENUM_VIEWS id) {
  isAdFinish = false;
  Open(id);
}

void UILevelUpRedView::InitView(ENUM_VIEWS id, const ViewParams& dic) {
  if (dic.Has("isAdFinish")) {
    const auto text = dic.String("isAdFinish").value_or("");
    isAdFinish = text == "true" || text == "True" || text == "1";
  }
  if (dic.Has("addScore")) addScore = static_cast<int>(dic.Int("addScore").value_or(0));
  Open(id);
  if (dic.Has("flag")) {
    const auto text = dic.String("flag").value_or("");
    flag = text == "true" || text == "True" || text == "1";
  }
  // The points have arrived: the gain tip goes with the result.
  if (isAdFinish && addScore > 0) MoneyPopTip::ShowAddMoney(addScore);
}

void UILevelUpRedView::Open(ENUM_VIEWS id) {
  InitTitle(id);
  flag = false;
  isViewClose = false;
  UpdateView(isAdFinish);
  if (btnClose) btnClose->SetActive(false);
  Invoke(kCloseDelay, [this] { ShowCloseButton(); });
}

void UILevelUpRedView::UpdateView(bool adFinish) {
  isAdFinish = adFinish;
  if (btnVideo) btnVideo->SetActive(!adFinish);
  if (btnSure) btnSure->SetActive(adFinish);
  if (adFinish) {
    const std::string money = LocalizeUtil::GetText("Text_exchange_rmb", rewardtext::Money(addScore));
    if (labRed)
      labRed->SetText(LocalizeUtil::Format("{0}({1})", {std::to_string(addScore) + " Point", money}));
    if (labSure) labSure->SetText(LocalizeUtil::GetText("btn_label_sure"));
    if (labTitle) labTitle->SetText(LocalizeUtil::GetText("red_level_1"));
  } else {
    if (labRed) labRed->SetText(LocalizeUtil::GetText("red_level_Content"));
    if (labVideo) labVideo->SetText(LocalizeUtil::GetText("sign_label_1"));
    if (labTitle) labTitle->SetText(LocalizeUtil::GetText("red_level_Title_Pass"));
  }
  if (labRedMoney) labRedMoney->SetText("");
  RedPacketData* client = RedPacketData::Instance();
  const int points = client ? client->GetAP() : 0;
  if (labCurPoints)
    labCurPoints->SetText(LocalizeUtil::GetText("red_level_2", static_cast<long long>(points)));
  if (labCurMoney)
    labCurMoney->SetText(LocalizeUtil::GetText("Text_exchange_rmb", rewardtext::Money(points)));
}

void UILevelUpRedView::ShowCloseButton() {
  if (btnClose) btnClose->SetActive(true);
}

void UILevelUpRedView::ShowReward() {
  if (isAdFinish) {
    CloseView();
    return;
  }
  RewardVideo::Show(m_alive, kVideoName, "normal",
                    [this](bool completed) { SendGetLevelPrizeRequest(completed); });
}

void UILevelUpRedView::SendGetLevelPrizeRequest(bool completed) {
  wslog::Info("[UILevelUpRedView] SendGetLevelPrizeRequest1");
  if (completed) PayLevelRedPacket();
  CloseView();
}

void UILevelUpRedView::BtnCloseClick() {
  const bool offer = !isAdFinish;
  CloseView();
  if (offer) ViewContoller::ShowProfitTipUI([] { OfferVideo(); });
}

void UILevelUpRedView::OfferVideo() {
  // The view is gone: the video's token lives with the request itself.
  static RewardVideo::Token token = RewardVideo::NewToken();
  RewardVideo::Show(token, kVideoName, "normal", [](bool completed) {
    wslog::Info("[UILevelUpRedView] SendGetLevelPrizeRequest1");
    if (completed) PayLevelRedPacket();
  });
}

void UILevelUpRedView::OnDestroy() {
  isViewClose = true;
}
