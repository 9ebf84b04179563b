/*
 * Alternates between a rest countdown and a flight. InitWork stores the parent and starts the
 * first rest, WorkAgain turns a finished rest into a packet through Create, and the packet then
 * moves itself in Update until a tap or a late edge turn destroys it and starts the next rest. The
 * parent and the armed flag are static, so InitWork has to run before WorkAgain or Create can do
 * anything.
 */
#include "activities/redpacket/FlyRedpack.h"

#include <cmath>

#include "activities/redpacket/LevelRedData.h"
#include "countdowns/BuffTimeMgr.h"
#include "engine/core/Clock.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "net/RedPacketData.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RewardRandom.h"

void FlyRedpack::StartRest(int seconds) {
  BuffTimeMgr::GetInstance().AddBuffTime(BuffTimeEnum::FlyPackRest, seconds);
}

void FlyRedpack::InitWork(engine::GameObject& parent) {
  // A second call keeps the first parent until Reset, and a rest already counting down is not
  // restarted.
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
  engine::GameObject* packet = ViewContoller::InstantiateTemplate(kTemplatePath, *container);
  FlyRedpack* fly = packet ? packet->GetComponent<FlyRedpack>() : nullptr;
  if (fly == nullptr) {
    wslog::Error("[FlyRedpack] No flying red packet: ", kTemplatePath, " does not load.");
    if (packet) packet->Destroy();
    return nullptr;
  }
  packet->SetAsFirstSibling();
  fly->ShowAnimation();
  return fly;
}

void FlyRedpack::Awake() {
  if (auto* button = GetGameObject().GetComponent<engine::Button>())
    button->onClick.ConnectForever([this] { ButtonClick(); });
  else
    wslog::Error("[FlyRedpack] The template of ", GetGameObject().Name(), " has no button; a tap does nothing.");
}

void FlyRedpack::ButtonClick() {
  if (isPause) return;
  isPause = true;
  if (ViewContoller* controller = ViewContoller::instance()) controller->CreateView(ENUM_VIEWS::LevelRedpack);
  isInit = false;
  GetGameObject().Destroy();
  StartRest(REST_INTERVAL);
}

void FlyRedpack::ShowAnimation() {
  const engine::GameObject* parent = GetGameObject().Parent();
  const float width = parent ? parent->Transform().Size().x : 720.0f;
  // In a parent 720 wide the packet turns 300 from the centre, so the phase starts at -300 / 18,
  // about -16.7.
  parentWidth = width / 2 - kEdgeMargin;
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
    // Past the right edge 301 >= 300 gives -1. If the next frame is still outside, 300.5 >= -300
    // gives -1 again, so the packet cannot flip back and stick there.
    dir = x >= static_cast<float>(dir) * parentWidth ? -1 : 1;
    beginY = std::fabs(beginY) * (RewardRandom::Next() < 0.5 ? -1.0f : 1.0f);
    // The time is tested only at an edge. With the default speeds a crossing of 600 units takes
    // about 8.3 s, so the flight ends at the second edge, after about 16.7 s.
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
    // The amplitude, 40 to 49, changes just after the sine crosses zero, where the height hardly
    // jumps.
    speedY = static_cast<float>(40 + std::min(9, static_cast<int>(RewardRandom::Next() * 10)));
  }
  nowTime += deltaTime;
}
