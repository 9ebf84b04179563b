#pragma once
// The lottery's windows in the shared window frame: the tip window (only a
// description, index RadersTipWin) beside the frame's simple tip and a
// confirmation window with its own button (index QuizSubmitWin).

#include <functional>
#include <string>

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

  // The frame with its windows at their indices (opened one at a time by
  // these indices; the simple tip also serves 0 and 1).
  static CommonWindowManager& BuildFrame(engine::GameObject& parent);
  static void ShowClose(CommonWindowManager& frame, bool shown);

  // Sets only the description.
  void Open(const std::string& des, const std::string& btnString, std::function<void()> action) override;
  void OpenWindow(const std::string& des, const std::string& btnstring, std::function<void()> action) {
    Open(des, btnstring, std::move(action));
  }

  engine::Text* labDes = nullptr;
};
