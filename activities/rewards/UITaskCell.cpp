/*
 * Draws one task as a row and opens another view from its button. InitData stores the task and
 * InitView draws from that stored copy, so the children must be bound by Awake first. GoView
 * decides both whether the button shows and where a click leads, which keeps the two in step.
 */
#include "activities/rewards/UITaskCell.h"

#include <algorithm>

#include "activities/rewards/TaskRows.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

void UITaskCell::Awake() {
  ViewBinder bind(*this, m_missing);
  textName = bind.Text("textName");
  textCount = bind.Text("textCount");
  textReward = bind.Text("textReward");
  progress = bind.Get<engine::Image>("ProgressBack/progress");
  imageOver = bind.Object("imageOver");
  btnGo = bind.Object("btnGo");
  bind.Click("btnGo", [this] { GoClick(); });
  if (engine::Text* go = bind.Text("btnGo/Label")) go->SetText(LocalizeUtil::GetText("task_go"));
}

std::optional<ENUM_VIEWS> UITaskCell::GoView(const wsnet::RedPacketTaskModel& task) {
  if (task.taskId == kShareTask || task.target.targetId == wsnet::RedPacketData::SHARE_WXSHARELINK_COUNT)
    return ENUM_VIEWS::Share;
  if (task.target.targetId == wsnet::RedPacketData::ROTATE_WHEEL_COUNT) return ENUM_VIEWS::WheelLuckyView;
  return std::nullopt;
}

void UITaskCell::GoClick() {
  const auto view = GoView(m_task);
  // A task without a view of its own makes the click do nothing.
  if (!view) return;
  if (ViewContoller* controller = ViewContoller::instance()) controller->CreateView(*view);
}

void UITaskCell::InitData(const wsnet::RedPacketTaskModel& task) {
  m_task = task;
  InitView();
}

void UITaskCell::InitView() {
  const auto& t = m_task;
  std::string name;
  if (t.taskId == kShareTask) {
    // The text follows the number of shares done: 0, 1, and one shared text for 2 or more.
    name = LocalizeUtil::GetText(t.taskFinishCount == 0   ? "Text_task_share_1"
                                 : t.taskFinishCount == 1 ? "Text_task_share_2"
                                                          : "Text_task_share_3");
  } else {
    name = wsnet::RedPacketData::GetTaskName(t, wsnet::RedPacketData::FINISH_COUNT);
  }
  if (textName) textName->SetText(name);
  float fill = 0.0f;
  bool done = false;
  // The video row is a merged one, so it shows the summed prizeTotal and measures the videos
  // watched against kVideoGoal instead of the task's own target: 40 videos fill 0.4 of the bar.
  if (t.target.targetId == taskrows::kVideoTarget) {
    if (textReward)
      textReward->SetText(LocalizeUtil::GetText("Task_count_ap", static_cast<long long>(t.prizeTotal)));
    if (textCount) textCount->SetText(std::to_string(t.taskFinishCount));
    fill = static_cast<float>(t.taskFinishCount) / kVideoGoal;
    done = t.taskFinishCount >= kVideoGoal;
  } else {
    if (textReward)
      textReward->SetText(LocalizeUtil::GetText("Text_exchange_tip_ap", {std::to_string(t.prize), ""}));
    if (textCount)
      textCount->SetText(std::to_string(t.target.targetFinishCount) + "/" +
                         std::to_string(t.target.targetCount));
    // A target count of 0 gives an empty bar instead of a division by zero.
    fill = t.target.targetCount > 0 ? static_cast<float>(t.target.targetFinishCount) / t.target.targetCount
                                    : 0.0f;
    done = t.status == wsnet::RedPacketData::COMPLETED;
  }
  // Counts can pass the goal: 130 videos give 1.3, which is cut to a full bar.
  if (progress) progress->fillAmount = std::clamp(fill, 0.0f, 1.0f);
  if (imageOver) imageOver->SetActive(done);
  if (btnGo) {
    // The view is tested before it is dereferenced, so the order of these conditions matters.
    const auto view = GoView(t);
    btnGo->SetActive(!done && t.status == wsnet::RedPacketData::PENDING && view &&
                     ViewContoller::IsViewBuilt(*view));
  }
}
