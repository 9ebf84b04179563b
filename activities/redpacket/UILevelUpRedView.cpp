/*
 * Runs the level red-packet window in two states chosen by isAdFinish: an offer with a video
 * button, and a result with a confirm button. A completed video sends the payout event and closes
 * the window; the result appears when the window is opened again with parameters. Both InitView
 * overloads go through Open, which resets the window, fills the texts and delays the close button.
 */
#include "activities/redpacket/UILevelUpRedView.h"

#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/MoneyPopTip.h"
#include "ui/kit/PaidRequest.h"
#include "ui/kit/RewardText.h"

using wsnet::RedPacketData;

namespace {

// Sends the payout event first and then asks for the list of score changes, so the list request
// follows the event that changes the score.
void PayLevelRedPacket() {
  PaidRequest::SendPlayerEvent(RedPacketData::FINISH_COUNT, RedPacketData::WATCH_CROSSVIDEO_COUNT, 0, 1);
  if (RedPacketData* client = RedPacketData::Instance()) client->SendGetChangescoreRecordListRequest();
}

}  // namespace

void UILevelUpRedView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/Title");
  labRed = bind.Text("Panel/RedText");
  labRedMoney = bind.Text("Panel/RedMoney");
  labCurPoints = bind.Text("Panel/CurText");
  labCurMoney = bind.Text("Panel/CurMoney");
  btnVideo = bind.Object("Panel/btnVideo");
  labVideo = bind.Text("Panel/btnVideo/Label");
  btnSure = bind.Object("Panel/btnSure");
  labSure = bind.Text("Panel/btnSure/Label");
  btnClose = bind.Object("Panel/Close");
  bind.Click("Panel/btnVideo", [this] { ShowReward(); });
  bind.Click("Panel/btnSure", [this] { ShowReward(); });
  bind.Click("Panel/Close", [this] { BtnCloseClick(); });
}

void UILevelUpRedView::InitView(ENUM_VIEWS id) {
  // Opening without parameters is always the offer, even if this object showed a result before.
  isAdFinish = false;
  Open(id);
}

// Reads the result state before Open, because Open draws the texts from isAdFinish and addScore. A
// key that is absent leaves its member as it was. With isAdFinish "True" and addScore 300 the
// window shows 300 points and a gain tip for 300; with addScore 0 there is no tip.
void UILevelUpRedView::InitView(ENUM_VIEWS id, const ViewParams& dic) {
  if (dic.Has("isAdFinish")) {
    const auto text = dic.String("isAdFinish").value_or("");
    // The comparison accepts these three spellings only; other text, "TRUE" included, counts as
    // false.
    isAdFinish = text == "true" || text == "True" || text == "1";
  }
  if (dic.Has("addScore")) addScore = static_cast<int>(dic.Int("addScore").value_or(0));
  Open(id);
  // Must come after Open, which sets flag to false and would wipe a value read earlier.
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
  // The close button stays hidden for kCloseDelay, one second, and ShowCloseButton then brings it
  // back.
  if (btnClose) btnClose->SetActive(false);
  Invoke(kCloseDelay, [this] { ShowCloseButton(); });
}

// Draws the whole window from one flag, so btnVideo and btnSure are never both active. Children
// that were not bound are skipped.
void UILevelUpRedView::UpdateView(bool adFinish) {
  isAdFinish = adFinish;
  if (btnVideo) btnVideo->SetActive(!adFinish);
  if (btnSure) btnSure->SetActive(adFinish);
  if (adFinish) {
    if (labRed)
      labRed->SetText(
          LocalizeUtil::GetText("points_with_money", {std::to_string(addScore), rewardtext::CashOfPoints(addScore)}));
    if (labSure) labSure->SetText(LocalizeUtil::GetText("btn_label_sure"));
    if (labTitle) labTitle->SetText(LocalizeUtil::GetText("red_level_1"));
  } else {
    if (labRed) labRed->SetText(LocalizeUtil::GetText("red_level_Content"));
    if (labVideo) labVideo->SetText(LocalizeUtil::GetText("sign_label_1"));
    if (labTitle) labTitle->SetText(LocalizeUtil::GetText("red_level_Title_Pass"));
  }
  // The result text in labRed already holds both the points and their cash value, so this label is
  // kept empty in both states.
  if (labRedMoney) labRedMoney->SetText("");
  RedPacketData* client = RedPacketData::Instance();
  // Without a client the balance is shown as 0 points.
  const int points = client ? client->GetAP() : 0;
  if (labCurPoints)
    labCurPoints->SetText(LocalizeUtil::GetText("red_level_2", static_cast<long long>(points)));
  if (labCurMoney)
    labCurMoney->SetText(rewardtext::CashOfPoints(points));
}

void UILevelUpRedView::ShowCloseButton() {
  if (btnClose) btnClose->SetActive(true);
}

// Serves both buttons: in the result state it only closes, so confirming a result cannot start
// another video or pay twice.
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
  // Only a completed video pays, but the window closes either way.
  if (completed) PayLevelRedPacket();
  CloseView();
}

void UILevelUpRedView::BtnCloseClick() {
  // A close only closes: a video starts from its own button, never behind a
  // dismissal.
  CloseView();
}

void UILevelUpRedView::OnDestroy() {
  // The flag is static, so other code can ask whether the window is closed without holding a
  // pointer to it.
  isViewClose = true;
}
