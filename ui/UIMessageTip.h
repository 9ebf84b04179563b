#pragma once
// The message box (view 9): title, content in the given font size, and a tip
// line shown only when its text is not empty. OK closes the box and then runs
// the callback. UpdateTime counts down in the tip line and closes the box at 0.

#include <cstdint>
#include <functional>
#include <string>

#include "ui/UIBaseView.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

class UIMessageTip : public UIBaseView {
 public:
  using TimeFormatter = std::function<std::string(std::int64_t seconds)>;
  // The countdown text ("1min5s"); the wiring uses the server client's.
  static TimeFormatter SetTimeFormatter(TimeFormatter formatter);
  // While a box is shown a native ad may be shown beside it.
  static void SetNativeAdHooks(std::function<void()> show, std::function<void()> hide);

  void InitView(ENUM_VIEWS id, const ViewParams& dic) override;
  void UpdateTime(int interval);
  void OkClick();

  // Binds the children of Prefabs/UIMessageTip.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Text* labContent = nullptr;
  engine::Text* labTip = nullptr;
  engine::Button* btnOk = nullptr;
  [[nodiscard]] bool Counting() const { return m_counting; }
  [[nodiscard]] int SecondsLeft() const { return m_left; }

 private:
  void Tick();
  std::function<void()> m_callback;
  bool m_counting = false;
  int m_left = 0;
  bool m_okBound = false;
};
