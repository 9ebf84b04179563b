#pragma once
// A shared frame with a title and a close button that shows exactly one of
// its child windows at a time. Without an action a child's button closes the
// frame.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class CommonWindowChild : public engine::Behaviour {
 public:
  virtual void Open(const std::string& des, const std::string& btnString, std::function<void()> action) = 0;
};

// A description and one button that runs the action.
class SimpleTipWindow : public CommonWindowChild {
 public:
  engine::Text* labDes = nullptr;
  engine::Text* labButton = nullptr;
  engine::Button* button = nullptr;
  void Open(const std::string& des, const std::string& btnString, std::function<void()> action) override;
  void Click();
  // Binds "Des", "Button" and "Button/Label" below it.
  void Awake() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

 private:
  std::vector<std::string> m_missing;
  std::function<void()> m_action;
  bool m_bound = false;
};

// Runs its OK action and closes.
class OkDialog : public engine::Behaviour {
 public:
  std::function<void()> okAction;
  void Ok();
};

class CommonWindowManager : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/CommonWindow";
  // The frame from its template under parent, hidden; null, logged, when
  // the template does not load. Its children with a CommonWindowChild are
  // its windows, in order.
  static CommonWindowManager* Create(engine::GameObject& parent);
  void Awake() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  void OpenWindow(int window, const std::string& title, const std::string& des, const std::string& btnString,
                  std::function<void()> action);
  void Close();

  engine::Text* labTitle = nullptr;
  std::vector<CommonWindowChild*> windows;

 private:
  std::vector<std::string> m_missing;
};
