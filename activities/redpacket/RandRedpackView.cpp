#include "activities/redpacket/RandRedpackView.h"

#include <cmath>

#include "config/LocalizeUtil.h"
#include "config/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/PopTip.h"
#include "ui/UiKit.h"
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
    PaidRequest::SendPlayerEvent(RedPacketData::FINISH_COUNT, RedPacketData::RANDOM_RED, multiple * score, 1);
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
