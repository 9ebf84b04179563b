#pragma once
// The cash sign-in tasks, one row each: the cash the task unlocks, what it
// asks for, the days signed so far, and by the task's state the sign-in
// button (a video first, except the very first sign-in of the first task),
// "signed today", the earlier task it waits for, or the way to cash out.
// Opened over the cash hub; it asks the server for the tasks when it opens
// and redraws on every reply.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "activities/sign/CashSignData.h"
#include "engine/scene/Behaviour.h"
#include "ui/kit/RewardVideo.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class UICashSignItem : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/UICashSignItem";

  void Awake() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  engine::Text* labAmount = nullptr;
  engine::Text* labDesc = nullptr;
  engine::Text* labProgress = nullptr;
  engine::Image* progress = nullptr;
  engine::Text* labState = nullptr;
  engine::Button* btnSign = nullptr;
  engine::GameObject* videoMark = nullptr;
  engine::Button* btnCashOut = nullptr;
  int signId = 0;  // the task the row shows

 private:
  std::vector<std::string> m_missing;
};

class UICashSignView : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/UICashSignView";
  static constexpr const char* kVideoName = "Quickithdrawal";

  // The view's and its row's template components.
  static void Register();
  // Opens the view over the open cash views (once); null when it cannot be made.
  static UICashSignView* Open();
  [[nodiscard]] static UICashSignView* Instance() { return s_instance; }
  // Opens the withdrawal view where a complete task is cashed out; set by
  // the app (none: no cash-out button). Returns the previous.
  static std::function<void()> SetCashOut(std::function<void()> open) {
    return std::exchange(s_cashOut, std::move(open));
  }

  // The state line of a task ("" when the sign-in button shows).
  [[nodiscard]] static std::string StateText(const CashSignModule& task, bool signedToday, const std::string& before);
  // The very first sign-in of the first task needs no video.
  [[nodiscard]] static bool NeedsVideo(const CashSignModule& task);

  // Redraws every row from the cash sign-in data.
  void Redraw();
  // The row's sign-in: a video first (unless NeedsVideo says no), then the request.
  void Sign(int signId);
  void Close();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }
  [[nodiscard]] bool Busy() const { return m_busy; }

  engine::Text* labTitle = nullptr;
  engine::Text* labToday = nullptr;
  engine::Text* labEmpty = nullptr;
  engine::GameObject* rows = nullptr;
  engine::GameObject* templateRow = nullptr;
  std::vector<UICashSignItem*> items;

 private:
  void Send(int signId);
  void OnSigned(CashSignResult result);
  UICashSignItem* MakeRow(std::size_t index);

  static inline UICashSignView* s_instance = nullptr;
  static inline std::function<void()> s_cashOut;
  std::vector<std::string> m_missing;
  RewardVideo::Token m_alive = RewardVideo::NewToken();
  bool m_busy = false;
};
