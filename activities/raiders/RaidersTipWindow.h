#pragma once
// The lottery's windows in the shared window frame: the tip window (only a
// description, index RadersTipWin) beside the frame's simple tip and a
// confirmation window with its own button (index QuizSubmitWin). The
// lottery's frame is laid out by its template (Prefabs/RaidersWindows) with
// its windows in the order of their indices.

#include <functional>
#include <string>
#include <vector>

#include "ui/CommonWindowManager.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class RaidersTipWindow : public CommonWindowChild {
 public:
  static constexpr int QuizSubmitWin = 2;
  static constexpr int RadersTipWin = 3;
  static constexpr int SimpleTip = 4;

  // The frame's close button shown or hidden.
  static void ShowClose(CommonWindowManager& frame, bool shown);

  // Binds its description.
  void Awake() override;
  // Sets only the description.
  void Open(const std::string& des, const std::string& btnString, std::function<void()> action) override;
  void OpenWindow(const std::string& des, const std::string& btnstring, std::function<void()> action) {
    Open(des, btnstring, std::move(action));
  }

  engine::Text* labDes = nullptr;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

 private:
  std::vector<std::string> m_missing;
};
