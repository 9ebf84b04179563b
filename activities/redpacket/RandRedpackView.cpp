#include "activities/redpacket/RandRedpackView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "config/LocalizeUtil.h"
#include "config/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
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

engine::GameObject& RandRedpackView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "RandRedpackView");
  uikit::Dim(root);
  engine::GameObject& card = redlook::RedCard(root, "Panel", {600, 800});
  auto& view = root.AddComponent<RandRedpackView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 42, {540, 60}, {0, 320}, redlook::kGold, true);
  // The points draw shows the red packet itself; the others their icon on it.
  static const char* kIcons[] = {"", "Images/icon_star", "Images/icon_check", "Images/icon_star",
                                 "Images/icon_coins_pile"};
  for (int i = 0; i < 5; ++i) {
    engine::GameObject& picture = redlook::Emblem(card, "reward" + std::to_string(i), 170, {0, 150});
    if (i > 0) {
      if (auto* mark = picture.GetComponentInChildren<engine::Text>()) mark->GetGameObject().SetActive(false);
      engine::GameObject& icon = picture.AddChild("Icon");
      icon.Transform().SetSize({110, 110});
      icon.AddComponent<engine::Image>().SetSprite(kIcons[i]);
    }
    picture.SetActive(false);
    view.rewards.push_back(&picture);
  }
  view.labText1 = &uikit::Label(card, "labText1", "", 32, {540, 90}, {0, -10}, redlook::kGold, true);
  view.labText1->SetWrap(true);
  view.labText2 = &uikit::Label(card, "labText2", "", 26, {540, 44}, {0, -80}, redlook::kCream);
  engine::Button& reward = redlook::GoldButton(card, "btnReward", "", {380, 100}, {0, -250});
  engine::Button& close = uikit::CloseButton(card);
  view.btnReward = &reward.GetGameObject();
  view.btnClose = &close.GetGameObject();
  view.Bind();
  return root;
}

void RandRedpackView::Bind() {
  if (m_bound) return;
  m_bound = true;
  if (auto* b = btnReward ? btnReward->GetComponent<engine::Button>() : nullptr)
    b->onClick.ConnectForever([this] { RewardClick(); });
  if (auto* b = btnClose ? btnClose->GetComponent<engine::Button>() : nullptr)
    b->onClick.ConnectForever([this] { CloseClick(); });
}

void RandRedpackView::Awake() {
  if (m_fromTemplate) Bind();
}

void RandRedpackView::ReadFields(const engine::TemplateFields& f) {
  UIBaseView::ReadFields(f);
  m_fromTemplate = true;
  rewards.clear();
  for (int i = 0; i < 5; ++i)
    if (engine::GameObject* picture = f.Object("reward" + std::to_string(i))) rewards.push_back(picture);
  labText1 = f.ComponentRef<engine::Text>("labText1");
  labText2 = f.ComponentRef<engine::Text>("labText2");
  btnReward = f.Object("btnReward");
  btnClose = f.Object("btnClose");
}

std::vector<std::pair<std::string, const engine::GameObject*>> RandRedpackView::TemplateRefs() const {
  auto obj = [](const engine::Text* t) -> const engine::GameObject* {
    return t ? &t->GetGameObject() : nullptr;
  };
  std::vector<std::pair<std::string, const engine::GameObject*>> refs = {{"labTitle", obj(labTitle)},
                                                                         {"labText1", obj(labText1)},
                                                                         {"labText2", obj(labText2)},
                                                                         {"btnReward", btnReward},
                                                                         {"btnClose", btnClose}};
  for (std::size_t i = 0; i < rewards.size(); ++i)
    refs.emplace_back("reward" + std::to_string(i), rewards[i]);
  return refs;
}

void RandRedpackView::RegisterBuilder() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::RandRedpack,
                                 [](engine::GameObject& parent) { return &Build(parent); });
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
