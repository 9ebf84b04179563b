/*
 * Presents a points prize: the amount counts up from zero while coins burst from the emblem, and a
 * second line gives the player's total with its money value. The prize comes from the "score"
 * parameter and the total from RedPacketData, so this window displays points and does not pay
 * them.
 */
#include "activities/rewards/GainScoreView.h"

#include "config/LocalizeUtil.h"
#include "config/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"
#include "ui/kit/CoinBurst.h"
#include "ui/kit/CountUp.h"
#include "ui/kit/RewardText.h"

void GainScoreView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labFirst = bind.Text("Panel/labFirst");
  labSecond = bind.Text("Panel/labSecond");
  emblem = bind.Object("Panel/Emblem");
  btnClose = bind.Object("Panel/btnClose");
  bind.Click("Panel/btnClose", [this] { CloseClick(); });
}

void GainScoreView::InitView(ENUM_VIEWS id, const ViewParams& dic) {
  InitTitle(id);
  redlook::SetButtonText(btnClose, LocalizeUtil::GetText("btn_label_sure"));
  // Without a score only the title and the button are set, and no animation runs.
  if (!dic.Has("score")) return;
  const long long score = dic.Int("score").value_or(0);
  auto* client = wsnet::RedPacketData::Instance();
  // This is the balance the client holds at this moment. The score is not added to it, so the
  // second line is only as recent as the client's data.
  const int points = client ? client->GetAP() : 0;
  // The points count up, with a burst of coins from the prize.
  if (labFirst)
    CountUp::Start(*labFirst, 0, score, kCountSeconds,
                   [](long long n) { return LocalizeUtil::GetText("Congratulation", n); });
  // The coins burst from the prize's emblem.
  if (engine::GameObject* panel = GetGameObject().Find("Panel"))
    CoinBurst::Play(*panel, emblem ? emblem->Transform().anchoredPosition : engine::Vector2{0, 0});
  if (labSecond)
    labSecond->SetText(
        LocalizeUtil::GetText("Approximate", {std::to_string(points), rewardtext::Money(points)}));
}

void GainScoreView::CloseClick() {
  SoundManager::SoundUIQuit();
  CloseView();
}
