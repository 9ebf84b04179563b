/*
 * Runs the registered settlers in rounds, first on the thread that calls Start and then on a
 * worker thread until Stop wakes and joins it. The mutex guards the stop flag and the thread's
 * start but not m_settlers, so every Add has to come before Start.
 */
#include "server/scheduler/TermScheduler.h"

#include <chrono>

#include "core/Log.h"
#include "server/db/Database.h"
#include "server/economy/ServerClock.h"

namespace wsserver {
namespace {

// A round settles at most this many items per settler, so that a long
// backlog does not keep the thread from noticing a stop.
constexpr int kMaxPerRound = 1000;

}  // namespace

bool ParseSchedulerRules(const nlohmann::ordered_json& root, SchedulerRules& out, std::string& error) {
  auto it = root.find("scheduler");
  if (it == root.end() || it->is_null()) return true;
  if (!it->is_object()) return error = "config: scheduler is not an object", false;
  if (auto v = it->find("intervalMs"); v != it->end()) {
    if (!v->is_number_integer() || v->get<std::int64_t>() < 10 || v->get<std::int64_t>() > 3600000)
      return error = "config: scheduler.intervalMs must be an integer from 10 to 3600000", false;
    out.intervalMs = v->get<std::int64_t>();
  }
  return true;
}

TermScheduler::TermScheduler(Database& db, const ServerClock& clock, SchedulerRules rules)
    : m_db(db), m_clock(clock), m_rules(rules) {}

TermScheduler::~TermScheduler() {
  Stop();
}

void TermScheduler::Add(std::string name, Settler settler) {
  m_settlers.emplace_back(std::move(name), std::move(settler));
}

int TermScheduler::SettleDue() {
  int settled = 0;
  for (const auto& entry : m_settlers) {
    // Named references, not a structured binding: the lambda below captures them.
    const auto& name = entry.first;
    const auto& settler = entry.second;
    for (int i = 0; i < kMaxPerRound; ++i) {
      bool did = false;
      // Read again for each item, so a term that falls due during a long round is still settled in
      // it.
      const std::int64_t now = m_clock.Now();
      std::string error;
      const auto outcome = m_db.Run(
          "scheduler:" + name,
          [&](DbConnection& db) {
            did = settler(db, now);
            return did;
          },
          &error);
      if (outcome == JobOutcome::Failed) {
        wslog::Error("[TermScheduler] settling ", name, " failed: ", error);
        // Leaves this settler until the next round and moves on, so one failure does not hold up
        // the others.
        break;
      }
      if (outcome != JobOutcome::Committed || !did) break;
      wslog::Info("[TermScheduler] settled one ", name, " term");
      ++settled;
    }
  }
  return settled;
}

void TermScheduler::Start() {
  // Runs before the thread exists, so this first round is over when Start returns.
  SettleDue();
  std::lock_guard lock(m_mutex);
  if (m_thread.joinable()) return;
  m_stopping = false;
  m_thread = std::thread([this] { Loop(); });
}

void TermScheduler::Stop() {
  {
    std::lock_guard lock(m_mutex);
    // Set under the mutex so that Loop cannot miss the wake-up between testing the flag and going
    // to sleep.
    m_stopping = true;
  }
  m_wake.notify_all();
  // Joined without the lock, because Loop takes it again after a round and would otherwise wait
  // forever. A repeated Stop finds nothing to join.
  if (m_thread.joinable()) m_thread.join();
}

void TermScheduler::Loop() {
  std::unique_lock lock(m_mutex);
  while (!m_stopping) {
    m_wake.wait_for(lock, std::chrono::milliseconds(m_rules.intervalMs), [this] { return m_stopping; });
    if (m_stopping) break;
    // Released during the round so that Stop can set the flag meanwhile; the loop condition sees
    // it afterwards.
    lock.unlock();
    SettleDue();
    lock.lock();
  }
}

}  // namespace wsserver
