#include "activities/redpacket/RandRedpackView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "config/LocalizeUtil.h"
#include "config/SoundManager.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/PopTip.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/PaidRequest.h"
#include "ui/kit/RedPacketLook.h"
#include "ui/kit/RewardRandom.h"
#include "ui/kit/RewardText.h"

using wsnet::RedPacketData;

RandRedpackView::Draw RandRedpackView::DrawReward(double r, double u, const int* taskPrize) {
  Draw d;
  // Boxes, raid coupons and diamonds have no place in this game: every draw
  // outside the points share is the game's own coins.
  if (r <= 0.1 && taskPrize != nullptr && *taskPrize > 0) {
    d.rewardType = Points;
    d.score = static_cast<int>(std::floor(u * *taskPrize));
  }
  return d;
}

int RandRedpackView::PointsToClaim(int score, int multiple) {
  // In 64 bits: twice a large prize does not fit in an int, and a wrapped,
  // negative amount would ask the server for coupons instead of points.
  const std::int64_t amount = static_cast<std::int64_t>(std::max(score, 0)) * std::clamp(multiple, 1, 2);
  return static_cast<int>(std::min<std::int64_t>(amount, std::numeric_limits<int>::max()));
}

void RandRedpackView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  // One picture per reward type, in the order of RewardType.
  rewards.clear();
  for (int i = 0; i < 5; ++i)
    if (engine::GameObject* picture = bind.Object("Panel/reward" + std::to_string(i))) rewards.push_back(picture);
  labText1 = bind.Text("Panel/labText1");
  labText2 = bind.Text("Panel/labText2");
  btnReward = bind.Object("Panel/btnReward");
  btnClose = bind.Object("Panel/Close");
  bind.Click("Panel/btnReward", [this] { RewardClick(); });
  bind.Click("Panel/Close", [this] { CloseClick(); });
}

void RandRedpackView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  redlook::SetButtonText(btnReward, LocalizeUtil::GetText("sign_label_1"));
  Show();
}

void RandRedpackView::Show() {
  RedPacketData* client = RedPacketData::Instance();
  const auto* task = client ? client->GetTaskData(kTaskId) : nullptr;
  const int prize = task ? task->prize : 0;
  const double r = RewardRandom::Next();
  const double u = RewardRandom::Between(0.7, 1.0);
  const Draw d = DrawReward(r, u, task ? &prize : nullptr);
  rewardType = d.rewardType;
  score = d.score;
  for (std::size_t i = 0; i < rewards.size(); ++i) rewards[i]->SetActive(static_cast<int>(i) == rewardType);
  std::string first, second;
  if (rewardType == Points) {
    first = LocalizeUtil::GetText("RandRedPoints", static_cast<long long>(score));
    second = LocalizeUtil::GetText("Approximate", rewardtext::Money(score));
  } else {
    first = LocalizeUtil::GetText("RandRedCoins", static_cast<long long>(kCoins));
  }
  if (labText1) labText1->SetText(first);
  if (labText2) labText2->SetText(second);
}

void RandRedpackView::CloseClick() {
  SoundManager::SoundUIQuit();
  GetReward(1);
}

void RandRedpackView::RewardClick() {
  RewardVideo::Show(m_alive, "4XRandomRed", "normal", [this](bool completed) {
    if (completed) GetReward(2);
  });
}

void RandRedpackView::GetReward(int multiple) {
  if (m_paid) return;
  m_paid = true;
  if (rewardType == Points) {
    // The server pays its own amount and its reply brings the gain tip.
    PaidRequest::SendPlayerEvent(RedPacketData::FINISH_COUNT, RedPacketData::RANDOM_RED,
                                 PointsToClaim(score, multiple), 1);
  } else {
    // Coins are the puzzle game's own, kept on the device.
    const int coins = kCoins * multiple;
    if (s_addGold) {
      s_addGold(coins);
      wslog::Info("[RandRedpackView] Credited ", coins, " coins.");
      (void)PopTip::ShowTip(LocalizeUtil::GetText("RandRedCoinsAdded", static_cast<long long>(coins)));
    } else {
      wslog::Warning("[RandRedpackView] No game to credit ", coins, " coins to.");
    }
  }
  CloseView();
}
