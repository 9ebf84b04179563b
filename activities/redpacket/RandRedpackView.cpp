#include "activities/redpacket/RandRedpackView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "config/LocalizeUtil.h"
#include "config/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/UiKit.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"
#include "ui/kit/RewardRandom.h"
#include "ui/kit/RewardText.h"

using wsnet::RedPacketData;

RandRedpackView::Draw RandRedpackView::DrawReward(double r, double u, const int* taskPrize) {
  Draw d;
  if (r <= 0.1) {
    // No prize to draw from, or none a player can be paid: coins.
    if (taskPrize == nullptr || *taskPrize <= 0) return d;
    d.rewardType = Points;
    d.score = static_cast<int>(std::floor(u * *taskPrize));
  } else if (r <= 0.39) {
    d.rewardType = FreeBox;
  } else if (r <= 0.4) {
    d.rewardType = RaidCoupon;
  } else if (r <= 0.68) {
    d.rewardType = Diamonds;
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
  switch (rewardType) {
    case Points: {
      const int points = client ? client->GetAP() : 0;
      first = LocalizeUtil::GetText("Congratulation", static_cast<long long>(score));
      second = LocalizeUtil::GetText("Approximate", {std::to_string(points), rewardtext::Money(points)});
      break;
    }
    case FreeBox:
      first = "恭喜获得1个免费宝箱";
      break;
    case RaidCoupon:
      first = "恭喜获得1个夺宝券";
      break;
    case Diamonds:
      first = "恭喜获得5钻石";
      break;
    default:
      first = "恭喜获得1000金币";
      break;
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
    RedPacketData::SendPlayerEvent(RedPacketData::FINISH_COUNT, RedPacketData::RANDOM_RED,
                                   PointsToClaim(score, multiple), 1);
  } else if (rewardType == RaidCoupon) {
    RedPacketData::SendPlayerEvent(RedPacketData::FINISH_COUNT, RedPacketData::RANDOM_RED, -multiple, 1);
  } else if (rewardType == Coins) {
    // Coins are the puzzle game's own, kept on the device.
    const int coins = kCoins * multiple;
    if (s_addGold) {
      s_addGold(coins);
      wslog::Info("[RandRedpackView] Credited ", coins, " coins.");
    } else {
      wslog::Warning("[RandRedpackView] No game to credit ", coins, " coins to.");
    }
  }
  CloseView();
}
