#pragma once
// One row of the task list: name, count, reward, a progress fill, the done
// mark, and a Go button to the view where the task is done (shown only while
// the task is open and that view is in this build). The server pays a task
// when it is done: there is nothing to claim.

#include <optional>

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "net/RedPacketTaskModel.h"
#include "ui/ENUM_VIEWS.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class UITaskCell : public engine::Behaviour {
 public:
  static constexpr int kShareTask = 50010;
  static constexpr int kVideoGoal = 100;  // videos for the video row's full bar
  static constexpr const char* kTemplatePath = "Prefabs/UITaskCell";

  // Where the player does the task (the wheel, sharing); none for tasks
  // done in the game itself.
  [[nodiscard]] static std::optional<ENUM_VIEWS> GoView(const wsnet::RedPacketTaskModel& task);

  void InitData(const wsnet::RedPacketTaskModel& task);
  void GoClick();
  void InitView();
  [[nodiscard]] const wsnet::RedPacketTaskModel& Task() const { return m_task; }
  // Binds the children of the row's template.
  void Awake() override;
  // The children the row's template lacks (each also logged).
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  engine::Text* textName = nullptr;
  engine::Text* textCount = nullptr;
  engine::Text* textReward = nullptr;
  engine::Image* progress = nullptr;
  engine::GameObject* imageOver = nullptr;
  engine::GameObject* btnGo = nullptr;

 private:
  wsnet::RedPacketTaskModel m_task;
  std::vector<std::string> m_missing;
};
