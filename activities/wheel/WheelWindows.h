#pragma once
// The wheel's child windows of the shared window frame: the payout window
// (amount and one button) and the video window before every fourth spin
// (description, a video button and "Cancel"). The frame's template
// (Prefabs/WheelWindows, part of the wheel screen's template) holds its
// children in the order of WindowEnums; the frame's close button is hidden,
// as the wheel's windows want it.

#include <functional>
#include <string>
#include <vector>

#include "ui/CommonWindowManager.h"

enum class WindowEnums { WheelGetReward = 0, WheelAdTipWin = 1, QuizSubmitWin = 2, RadersTipWin = 3, SimpleTip = 4 };

class WheelGetRewardWindow : public CommonWindowChild {
 public:
  engine::Text* labAmount = nullptr;
  engine::Text* labButton = nullptr;
  engine::Button* button = nullptr;
  void Awake() override;
  void Open(const std::string& des, const std::string& btnString, std::function<void()> action) override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

 private:
  std::vector<std::string> m_missing;
  std::function<void()> m_action;
};

class WheelWatchAdTipWindow : public CommonWindowChild {
 public:
  engine::Text* labDes = nullptr;
  engine::Text* labButton = nullptr;
  engine::Button* videoButton = nullptr;
  engine::Button* cancelButton = nullptr;
  CommonWindowManager* frame = nullptr;
  void Awake() override;
  void Open(const std::string& des, const std::string& btnString, std::function<void()> action) override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

 private:
  std::vector<std::string> m_missing;
  std::function<void()> m_action;
};

class WheelWindows {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/WheelWindows";
};
