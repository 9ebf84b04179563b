#pragma once
// The confirmation window of the quiz, a child of the shared window frame:
// a description, a button that runs the stored action, and "Cancel". The
// quiz's frame is laid out by its template (Prefabs/QuizWindows) with its
// windows in the order of their indices.

#include <functional>
#include <string>
#include <vector>

#include "ui/CommonWindowManager.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class QuizSubmitWindow : public CommonWindowChild {
 public:
  // The frame's window index of this window.
  static constexpr int QuizSubmitWin = 2;
  static constexpr int RadersTipWin = 3;
  static constexpr int SimpleTip = 4;

  // The frame's close button shown or hidden.
  static void ShowClose(CommonWindowManager& frame, bool shown);

  // Binds the children of its template and its frame (two levels up).
  void Awake() override;
  void Open(const std::string& des, const std::string& btnString, std::function<void()> action) override;
  void OpenWindow(const std::string& des, const std::string& btnstring, std::function<void()> action) {
    Open(des, btnstring, std::move(action));
  }

  engine::Text* labDes = nullptr;
  engine::Text* labButton = nullptr;
  engine::Text* labCancel = nullptr;
  engine::Button* button = nullptr;
  engine::Button* cancel = nullptr;
  CommonWindowManager* frame = nullptr;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

 private:
  std::function<void()> m_action;
  std::vector<std::string> m_missing;
};
