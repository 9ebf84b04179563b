#include "activities/redpacket/FlyRedpack.h"

#include <cmath>

#include "activities/buffs/BuffTimeMgr.h"
#include "activities/redpacket/LevelRedData.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "net/RedPacketData.h"
#include "ui/kit/RedPacketLook.h"
#include "ui/kit/RewardRandom.h"

void FlyRedpack::StartRest(int seconds) {
  BuffTimeMgr::GetInstance().AddBuffTime(BuffTimeEnum::FlyPackRest, seconds);
}

void FlyRedpack::InitWork(engine::GameObject& parent) {
  if (isWorkInit) return;
  container = &parent;
  isWorkInit = true;
  if (BuffTimeMgr::GetInstance().IsBuffClear(BuffTimeEnum::FlyPackRest)) StartRest(FIRST_APPEAR_TIME);
}

void FlyRedpack::GuideFinshWork() {
  if (!isWorkInit) return;
  if (BuffTimeMgr::GetInstance().IsBuffClear(BuffTimeEnum::FlyPackRest)) StartRest(FIRST_APPEAR_TIME);
}

void FlyRedpack::Reset() {
  container = nullptr;
  isWorkInit = false;
}

void FlyRedpack::WorkAgain() {
  if (!isWorkInit || container == nullptr) return;
  auto* client = wsnet::RedPacketData::Instance();
  const bool offered =
      LevelRedData::Instance().GetLevelRedprizeId(0) >= 0 && client != nullptr && client->GetRedPacketEntry();
  if (offered) {
    Create();
    return;
  }
  // Nothing to offer now (no level prize yet, or the entry is closed): look
  // again after the usual rest instead of never again.
  if (BuffTimeMgr::GetInstance().IsBuffClear(BuffTimeEnum::FlyPackRest)) StartRest(REST_INTERVAL);
}

FlyRedpack* FlyRedpack::Create() {
  if (container == nullptr) return nullptr;
  engine::GameObject& packet = redlook::Emblem(*container, "FlyRedpack", 110, {0, 0});
  packet.SetAsFirstSibling();
  auto& fly = packet.AddComponent<FlyRedpack>();
  auto& button = packet.AddComponent<engine::Button>();
  button.onClick.ConnectForever([&fly] { fly.ButtonClick(); });
  fly.ShowAnimation();
  return &fly;
}

void FlyRedpack::ShowAnimation() {
  const engine::GameObject* parent = GetGameObject().Parent();
  const float width = parent ? parent->Transform().Size().x : 720.0f;
  parentWidth = width / 2 + 80;
  beginX = -parentWidth / multiX;
  topValue = std::sin(beginX) >= 0 ? 1 : -1;
  isInit = true;
  Place();
}

void FlyRedpack::Place() {
  GetGameObject().Transform().anchoredPosition = {multiX * beginX, speedY * std::sin(beginX) + beginY};
}

void FlyRedpack::Update() {
  if (!isPause && isInit) Step(GetClock().DeltaTime());
}

void FlyRedpack::Step(float deltaTime) {
  beginX += speedX * deltaTime * static_cast<float>(dir);
  Place();
  const float x = multiX * beginX;
  if (std::fabs(x) > parentWidth) {
    dir = x >= static_cast<float>(dir) * parentWidth ? -1 : 1;
    beginY = std::fabs(beginY) * (RewardRandom::Next() < 0.5 ? -1.0f : 1.0f);
    if (nowTime > SHOW_TIME) {
      isInit = false;
      GetGameObject().Destroy();
      StartRest(REST_INTERVAL);
      return;
    }
  }
  const int sign = std::sin(beginX) >= 0 ? 1 : -1;
  if (sign != topValue) {
    topValue = sign;
    speedY = static_cast<float>(40 + std::min(9, static_cast<int>(RewardRandom::Next() * 10)));
  }
  nowTime += deltaTime;
}
