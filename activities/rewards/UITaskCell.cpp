#include "activities/rewards/UITaskCell.h"

#include <algorithm>

#include "activities/rewards/TaskRows.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/UiKit.h"
#include "ui/kit/RedPacketLook.h"

UITaskCell& UITaskCell::Build(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& row = uikit::Panel(parent, name, {600, 116}, {0, 0}, redlook::kCream, 14);
  auto& cell = row.AddComponent<UITaskCell>();
  cell.textName = &uikit::Label(row, "textName", "", 26, {420, 40}, {-80, 26}, uikit::kInk, true);
  cell.textName->SetAlignment(engine::TextAnchor::MiddleLeft);
  cell.textReward = &uikit::Label(row, "textReward", "", 24, {420, 34}, {-80, -12}, redlook::kDeepRed, true);
  cell.textReward->SetAlignment(engine::TextAnchor::MiddleLeft);
  cell.textCount = &uikit::Label(row, "textCount", "", 26, {110, 40}, {225, 26}, uikit::kInk, true);
  engine::GameObject& back = uikit::Panel(row, "ProgressBack", {540, 14}, {0, -42}, uikit::kMutedInk, 7);
  engine::GameObject& fill = back.AddChild("progress");
  fill.Transform().StretchToParent();
  auto& image = fill.AddComponent<engine::Image>();
  image.type = engine::Image::Type::Filled;
  image.fillMethod = engine::Image::FillMethod::Horizontal;
  image.color = redlook::kRed;
  cell.progress = &image;
  engine::GameObject& done = redlook::Emblem(row, "imageOver", 48, {262, -8});
  if (auto* mark = done.GetComponentInChildren<engine::Text>()) mark->GetGameObject().SetActive(false);
  engine::GameObject& check = done.AddChild("Check");
  check.Transform().SetSize({34, 34});
  check.AddComponent<engine::Image>().SetSprite("Images/icon_check");
  done.SetActive(false);
  cell.imageOver = &done;
  return cell;
}

void UITaskCell::ReadFields(const engine::TemplateFields& f) {
  textName = f.ComponentRef<engine::Text>("textName");
  textCount = f.ComponentRef<engine::Text>("textCount");
  textReward = f.ComponentRef<engine::Text>("textReward");
  progress = f.ComponentRef<engine::Image>("progress");
  imageOver = f.Object("imageOver");
}

std::vector<std::pair<std::string, const engine::GameObject*>> UITaskCell::TemplateRefs() const {
  auto obj = [](const engine::Text* t) -> const engine::GameObject* {
    return t ? &t->GetGameObject() : nullptr;
  };
  return {{"textName", obj(textName)},
          {"textCount", obj(textCount)},
          {"textReward", obj(textReward)},
          {"progress", progress ? &progress->GetGameObject() : nullptr},
          {"imageOver", imageOver}};
}

void UITaskCell::InitData(const wsnet::RedPacketTaskModel& task) {
  m_task = task;
  InitView();
}

void UITaskCell::InitView() {
  const auto& t = m_task;
  std::string name;
  if (t.taskId == kShareTask) {
    name = LocalizeUtil::GetText(t.taskFinishCount == 0   ? "Text_task_share_1"
                                 : t.taskFinishCount == 1 ? "Text_task_share_2"
                                                          : "Text_task_share_3");
  } else {
    name = wsnet::RedPacketData::GetTaskName(t, wsnet::RedPacketData::FINISH_COUNT);
  }
  if (textName) textName->SetText(name);
  float fill = 0.0f;
  bool done = false;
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
    fill = t.target.targetCount > 0 ? static_cast<float>(t.target.targetFinishCount) / t.target.targetCount
                                    : 0.0f;
    done = t.status == wsnet::RedPacketData::COMPLETED;
  }
  if (progress) progress->fillAmount = std::clamp(fill, 0.0f, 1.0f);
  if (imageOver) imageOver->SetActive(done);
}
