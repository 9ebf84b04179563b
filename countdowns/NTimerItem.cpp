/*
 * Owns all tickers in one global list and steps them from Update. The Create functions append a
 * ticker, Update collects frame time in it, and Step runs once per full interval. Destroying only
 * marks a ticker while an update is running; the outermost update then erases the marked ones.
 */
#include "countdowns/NTimerItem.h"

#include <algorithm>

namespace {
// Held by pointer so that a ticker keeps its address when the list grows; beginAction and
// pauseAction capture that address.
std::vector<std::unique_ptr<NTimerItem>> g_timers;
// Nesting depth of Update; above zero nothing may be erased from the list.
int g_updating = 0;
}  // namespace

NTimerItem::NTimerItem(Kind kind, float interval) : m_kind(kind), m_interval(interval > 0 ? interval : 1.0f) {
  // Starting again drops the part of the interval already elapsed, so the next step is a full
  // interval away.
  beginAction = [this] {
    m_paused = false;
    m_elapsed = 0.0;
  };
  pauseAction = [this] { m_paused = true; };
}

NTimerItem& NTimerItem::Add(std::unique_ptr<NTimerItem> item) {
  g_timers.push_back(std::move(item));
  return *g_timers.back();
}

NTimerItem& NTimerItem::CreateCooldownItem(Action afterAction, std::shared_ptr<BuffTimeItem> buffItem) {
  auto item = std::unique_ptr<NTimerItem>(new NTimerItem(Kind::Buff, 1.0f));
  item->action = std::move(afterAction);
  item->buffItem = std::move(buffItem);
  return Add(std::move(item));
}

NTimerItem& NTimerItem::CreateCooldownItem(Action afterAction, int seconds) {
  auto item = std::unique_ptr<NTimerItem>(new NTimerItem(Kind::Countdown, 1.0f));
  item->action = std::move(afterAction);
  item->remainSec = seconds;
  return Add(std::move(item));
}

NTimerItem& NTimerItem::CreateItem(Action action, float interval) {
  auto item = std::unique_ptr<NTimerItem>(new NTimerItem(Kind::Interval, interval));
  item->action = std::move(action);
  return Add(std::move(item));
}

void NTimerItem::Step() {
  switch (m_kind) {
    case Kind::Buff:
      if (!buffItem) {
        DestoryTimer();
        return;
      }
      // The item is shared, so its other holders see the count fall.
      buffItem->remainSeconds -= 1;
      if (buffItem->remainSeconds <= 0) {
        // The action runs while the ticker still counts as live.
        if (action) action();
        DestoryTimer();
      }
      break;
    case Kind::Countdown:
      remainSec -= 1;
      if (remainSec <= 0) {
        if (action) action();
        DestoryTimer();
      }
      break;
    case Kind::Interval:
      if (action) action();
      break;
  }
}

void NTimerItem::Update(double seconds) {
  if (seconds <= 0) return;
  ++g_updating;
  // Tickers created during this update start counting on the next one.
  const std::size_t count = g_timers.size();
  // Access by index survives an action that adds a ticker and makes the list reallocate.
  for (std::size_t i = 0; i < count; ++i) {
    NTimerItem* timer = g_timers[i].get();
    if (timer->m_destroyed || timer->m_paused) continue;
    timer->m_elapsed += seconds;
    // A long frame is caught up in several steps: 2.5 seconds at an interval of 1 give two steps
    // and leave 0.5. The flags are tested again because a step may destroy or pause the ticker.
    while (!timer->m_destroyed && !timer->m_paused && timer->m_elapsed >= timer->m_interval) {
      timer->m_elapsed -= timer->m_interval;
      timer->Step();
    }
  }
  if (--g_updating == 0) {
    std::erase_if(g_timers, [](const std::unique_ptr<NTimerItem>& t) { return t->m_destroyed; });
  }
}

void NTimerItem::DestoryTimer() {
  m_destroyed = true;
  m_paused = true;
  // Outside an update the ticker is freed right here, so references to it are dead after the call.
  if (g_updating == 0) {
    std::erase_if(g_timers, [](const std::unique_ptr<NTimerItem>& t) { return t->m_destroyed; });
  }
}

void NTimerItem::PauseNTimerItem() {
  for (std::size_t i = 0; i < g_timers.size(); ++i) {
    if (!g_timers[i]->m_destroyed && g_timers[i]->pauseAction) g_timers[i]->pauseAction();
  }
}

void NTimerItem::ResumeNTimerItem() {
  for (std::size_t i = 0; i < g_timers.size(); ++i) {
    if (!g_timers[i]->m_destroyed && g_timers[i]->beginAction) g_timers[i]->beginAction();
  }
}

const std::vector<std::unique_ptr<NTimerItem>>& NTimerItem::timerDic() {
  return g_timers;
}

std::size_t NTimerItem::LiveCount() {
  // Marked tickers can still be in the list during an update, so its size may be larger than this
  // count.
  return static_cast<std::size_t>(
      std::count_if(g_timers.begin(), g_timers.end(), [](const auto& t) { return !t->m_destroyed; }));
}

void NTimerItem::DestroyAll() {
  for (auto& t : g_timers) t->m_destroyed = true;
  if (g_updating == 0) g_timers.clear();
}
