/*
 * Fills a window with a score and its cash value, and closes it once a reward video reports
 * completion. Awake has to bind the children before InitView fills them; null children are
 * skipped.
 */
#include "activities/rewards/UIReborn.h"

#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RewardText.h"

void UIReborn::Awake() {
  ViewBinder bind(*this, m_missing);
  _TextTitle = bind.Text("Panel/Title");
  _TextRed = bind.Text("Panel/RedText");
  _TextMoney = bind.Text("Panel/RedMoney");
  _TextCur = bind.Text("Panel/CurText");
  _TextCurMoney = bind.Text("Panel/CurMoney");
  _TextBtn = bind.Text("Panel/Button/Label");
  btnReward = bind.Object("Panel/Button");
  CloseBtn = bind.Object("Panel/Close");
  bind.Click("Panel/Button", [this] { ShowReward(); });
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

void UIReborn::InitView(ENUM_VIEWS id, const ViewParams& dic) {
  InitTitle(id);
  // A missing score counts as 0. This amount comes with the view's parameters, while points below
  // is read from the client.
  score = static_cast<int>(dic.Int("score").value_or(0));
  auto* client = wsnet::RedPacketData::Instance();
  const int points = client ? client->GetAP() : 0;
  if (_TextTitle) _TextTitle->SetText(LocalizeUtil::GetText("red_level_1"));
  if (_TextRed) _TextRed->SetText(std::to_string(score));
  if (_TextMoney) _TextMoney->SetText(rewardtext::CashOfPoints(score));
  if (_TextCur) _TextCur->SetText(LocalizeUtil::GetText("red_level_2", static_cast<long long>(points)));
  if (_TextCurMoney)
    _TextCurMoney->SetText(rewardtext::CashOfPoints(points));
  if (_TextBtn) _TextBtn->SetText(LocalizeUtil::GetText("sign_label_1"));
  if (CloseBtn) {
    CloseBtn->SetActive(false);
    // The delayed call uses CloseBtn without a check, which holds because it is scheduled only
    // when the button exists.
    Invoke(kCloseDelay, [this] { CloseBtn->SetActive(true); });
  }
}

void UIReborn::ShowReward() {
  RewardVideo::Show(m_alive, "reborn", "normal", [this](bool completed) {
    // A video that was not completed leaves the window open, so the button can be pressed again.
    if (completed) CloseView();
  });
}
