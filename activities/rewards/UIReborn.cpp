#include "activities/rewards/UIReborn.h"

#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RewardCard.h"
#include "ui/kit/RewardText.h"

engine::GameObject& UIReborn::Build(engine::GameObject& parent) {
  RewardCard c = RewardCard::Build(parent, "UIReborn");
  auto& view = c.root->AddComponent<UIReborn>();
  view._TextTitle = c.title;
  view._TextRed = c.red;
  view._TextMoney = c.redMoney;
  view._TextCur = c.current;
  view._TextCurMoney = c.currentMoney;
  view._TextBtn = c.buttonLabel;
  view.CloseBtn = &c.close->GetGameObject();
  view.btnReward = &c.button->GetGameObject();
  view.Bind();
  return *c.root;
}

void UIReborn::Bind() {
  if (m_bound) return;
  m_bound = true;
  if (auto* b = btnReward ? btnReward->GetComponent<engine::Button>() : nullptr)
    b->onClick.ConnectForever([this] { ShowReward(); });
  if (auto* b = CloseBtn ? CloseBtn->GetComponent<engine::Button>() : nullptr)
    b->onClick.ConnectForever([this] { OnCloseClick(); });
}

void UIReborn::Awake() {
  if (m_fromTemplate) Bind();
}

void UIReborn::ReadFields(const engine::TemplateFields& f) {
  UIBaseView::ReadFields(f);
  m_fromTemplate = true;
  _TextTitle = f.ComponentRef<engine::Text>("_TextTitle");
  _TextRed = f.ComponentRef<engine::Text>("_TextRed");
  _TextCur = f.ComponentRef<engine::Text>("_TextCur");
  _TextBtn = f.ComponentRef<engine::Text>("_TextBtn");
  _TextMoney = f.ComponentRef<engine::Text>("_TextMoney");
  _TextCurMoney = f.ComponentRef<engine::Text>("_TextCurMoney");
  CloseBtn = f.Object("CloseBtn");
  btnReward = f.Object("btnReward");
}

std::vector<std::pair<std::string, const engine::GameObject*>> UIReborn::TemplateRefs() const {
  auto obj = [](const engine::Text* t) -> const engine::GameObject* {
    return t ? &t->GetGameObject() : nullptr;
  };
  return {{"_TextTitle", obj(_TextTitle)}, {"_TextRed", obj(_TextRed)},
          {"_TextCur", obj(_TextCur)},     {"_TextBtn", obj(_TextBtn)},
          {"_TextMoney", obj(_TextMoney)}, {"_TextCurMoney", obj(_TextCurMoney)},
          {"CloseBtn", CloseBtn},          {"btnReward", btnReward}};
}

void UIReborn::RegisterBuilder() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::RedpacketReborn,
                                 [](engine::GameObject& parent) { return &Build(parent); });
}

void UIReborn::InitView(ENUM_VIEWS id, const ViewParams& dic) {
  InitTitle(id);
  score = static_cast<int>(dic.Int("score").value_or(0));
  auto* client = wsnet::RedPacketData::Instance();
  const int points = client ? client->GetAP() : 0;
  if (_TextTitle) _TextTitle->SetText(LocalizeUtil::GetText("red_level_1"));
  if (_TextRed) _TextRed->SetText(std::to_string(score));
  if (_TextMoney) _TextMoney->SetText(LocalizeUtil::GetText("Text_exchange_rmb", rewardtext::Money(score)));
  if (_TextCur) _TextCur->SetText(LocalizeUtil::GetText("red_level_2", static_cast<long long>(points)));
  if (_TextCurMoney)
    _TextCurMoney->SetText(LocalizeUtil::GetText("Text_exchange_rmb", rewardtext::Money(points)));
  if (_TextBtn) _TextBtn->SetText(LocalizeUtil::GetText("sign_label_1"));
  if (CloseBtn) {
    CloseBtn->SetActive(false);
    Invoke(kCloseDelay, [this] { CloseBtn->SetActive(true); });
  }
}

void UIReborn::ShowReward() {
  RewardVideo::Show(m_alive, "reborn", "normal", [this](bool completed) {
    if (completed) CloseView();
  });
}
