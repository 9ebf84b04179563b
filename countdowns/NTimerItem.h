#pragma once
// One-second tickers on the game clock. Every live ticker is in timerDic, in
// creation order; the app drives them all with Update(frame seconds) once per
// frame, so they stop while the app is in the background.

#include <functional>
#include <memory>
#include <vector>

#include "countdowns/BuffTimeItem.h"

class NTimerItem {
 public:
  using Action = std::function<void()>;

  // Drives a countdown: every second remainSeconds drops by 1; at <= 0 the
  // action runs, then the ticker destroys itself.
  static NTimerItem& CreateCooldownItem(Action afterAction, std::shared_ptr<BuffTimeItem> buffItem);
  // Its own count: every second remainSec drops by 1; at <= 0 the action
  // runs, then the ticker destroys itself.
  static NTimerItem& CreateCooldownItem(Action afterAction, int seconds);
  // Runs action every interval seconds (first run after one interval).
  static NTimerItem& CreateItem(Action action, float interval);

  // Advances every ticker by the frame's game time.
  static void Update(double seconds);
  static void PauseNTimerItem();
  static void ResumeNTimerItem();
  [[nodiscard]] static const std::vector<std::unique_ptr<NTimerItem>>& timerDic();
  [[nodiscard]] static std::size_t LiveCount();
  static void DestroyAll();

  void DestoryTimer();
  void RefreshSeconds(int seconds) { remainSec = seconds; }
  [[nodiscard]] bool IsDestroyed() const { return m_destroyed; }
  [[nodiscard]] bool IsPaused() const { return m_paused; }

  Action action;
  std::shared_ptr<BuffTimeItem> buffItem;  // buff tickers only
  int remainSec = 0;                       // plain countdown tickers only
  Action beginAction;                      // (re)starts the repeating tick
  Action pauseAction;                      // stops it

 private:
  enum class Kind { Buff, Countdown, Interval };
  NTimerItem(Kind kind, float interval);
  static NTimerItem& Add(std::unique_ptr<NTimerItem> item);
  void Step();

  Kind m_kind;
  float m_interval;
  double m_elapsed = 0.0;
  bool m_paused = false;
  bool m_destroyed = false;
};
