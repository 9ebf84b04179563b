#pragma once
// One row of the task list: name, count, reward, a progress fill and the
// done mark.

#include "engine/scene/Behaviour.h"
#include "net/RedPacketTaskModel.h"
#include "ui/kit/TemplateWriter.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class UITaskCell : public engine::Behaviour, public ITemplateComponent {
 public:
  static constexpr int kShareTask = 50010;
  static constexpr int kVideoGoal = 100;  // videos for the video row's full bar

  static UITaskCell& Build(engine::GameObject& parent, const std::string& name);

  void InitData(const wsnet::RedPacketTaskModel& task);
  void InitView();
  [[nodiscard]] const wsnet::RedPacketTaskModel& Task() const { return m_task; }
  [[nodiscard]] std::string TemplateType() const override { return "UITaskCell"; }
  [[nodiscard]] std::vector<std::pair<std::string, const engine::GameObject*>> TemplateRefs() const override;
  void ReadFields(const engine::TemplateFields& fields) override;

  engine::Text* textName = nullptr;
  engine::Text* textCount = nullptr;
  engine::Text* textReward = nullptr;
  engine::Image* progress = nullptr;
  engine::GameObject* imageOver = nullptr;

 private:
  wsnet::RedPacketTaskModel m_task;
};
