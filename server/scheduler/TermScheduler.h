#pragma once
// The server's scheduled settlements. At start-up (before the server
// answers requests) and then every interval it runs each settler in its own
// transaction until the settler finds nothing due, so a term whose end
// passed while the server was down settles when it comes back. Settlers
// make themselves exactly-once in the database (a guarded status change and
// a unique settlement row); the scheduler only calls them, on every server
// process of a shared database alike.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "server/db/DbConnection.h"

namespace wsserver {

class Database;
class ServerClock;

struct SchedulerRules {
  std::int64_t intervalMs = 1000;  // between two rounds of settlements
};

// Reads the optional "scheduler" section; false with error set on a malformed value.
[[nodiscard]] bool ParseSchedulerRules(const nlohmann::ordered_json& root, SchedulerRules& out,
                                       std::string& error);

class TermScheduler {
 public:
  // Settles at most one item in the caller's transaction; true when it did.
  using Settler = std::function<bool(DbConnection&, std::int64_t now)>;

  TermScheduler(Database& db, const ServerClock& clock, SchedulerRules rules);
  ~TermScheduler();
  TermScheduler(const TermScheduler&) = delete;
  TermScheduler& operator=(const TermScheduler&) = delete;

  void Add(std::string name, Settler settler);
  // One round: every settler until nothing is due. The number settled here.
  int SettleDue();
  // A first round now, then one every interval on a thread of its own.
  void Start();
  void Stop();

 private:
  void Loop();

  Database& m_db;
  const ServerClock& m_clock;
  SchedulerRules m_rules;
  std::vector<std::pair<std::string, Settler>> m_settlers;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stopping = false;
  std::thread m_thread;
};

}  // namespace wsserver
