/*
 * Turns a badge into a timed video offer. Showing it picks a score and starts a countdown, and
 * hiding it stops the countdown. The badge goes away when time runs out or when a completed video
 * has opened the points window.
 */
#include "activities/rewards/ScoreVideoButton.h"

#include <cmath>

#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RewardRandom.h"

// The badge must already have an engine::Button, which is used without a null check. The radial
// fill is not looked up here: pro stays null until the caller sets it, and the countdown works
// without it.
ScoreVideoButton& ScoreVideoButton::Attach(engine::GameObject& badge) {
  auto& button = badge.AddComponent<ScoreVideoButton>();
  button.value = badge.GetComponentInChildren<engine::Text>();
  badge.GetComponent<engine::Button>()->onClick.ConnectForever([&button] { button.Click(); });
  return button;
}

void ScoreVideoButton::OnEnable() {
  auto* client = wsnet::RedPacketData::Instance();
  const wsnet::RedPacketTaskModel* task = client ? client->GetTaskData(kTaskId) : nullptr;
  // Without the task there is no prize to offer, so the badge hides itself at once.
  if (task == nullptr) {
    GetGameObject().SetActive(false);
    return;
  }
  // Rounded down to whole points: a prize of 100 and a factor of 0.875 give 87.5, so 87 is
  // offered.
  score = static_cast<int>(std::floor(RewardRandom::Between(0.8, 1.0) * task->prize));
  if (value) value->SetText(LocalizeUtil::GetText("RedpackTitle", static_cast<long long>(score)));
  m_left = kSteps;
  if (pro) pro->fillAmount = 1.0f;
  // Drops a leftover timer first, since two running together would count down twice as fast.
  CancelInvoke();
  InvokeRepeating(1.0f, 1.0f, [this] { Tick(); });
}

void ScoreVideoButton::OnDisable() {
  CancelInvoke();
}

void ScoreVideoButton::Tick() {
  --m_left;
  // The cast avoids integer division, which would give 0 right after the first tick; 14 of 15
  // steps gives about 0.93.
  if (pro) pro->fillAmount = static_cast<float>(m_left) / kSteps;
  if (m_left <= 0) {
    CancelInvoke();
    GetGameObject().SetActive(false);
  }
}

void ScoreVideoButton::Click() {
  RewardVideo::Show(m_alive, "RandomRed", "normal",
                    [this](bool completed) { OnRewardedAdCompleted(completed); });
}

void ScoreVideoButton::OnRewardedAdCompleted(bool completed) {
  // A video that was not completed leaves the badge and its countdown as they are.
  if (!completed) return;
  if (ViewContoller* controller = ViewContoller::instance()) {
    ViewParams params;
    // Passes on the same score the badge displayed, so the points window shows the amount that was
    // offered.
    params.Set("score", score);
    controller->CreateView(ENUM_VIEWS::GainScore, params);
  }
  GetGameObject().SetActive(false);
}
