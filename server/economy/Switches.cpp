/*
 * Keeps operator settings as text rows in the settings table and answers from an in-memory copy.
 * Initialise seeds missing rows, Load replaces the copy, and the setters write through Store,
 * which reloads at once. Get reloads when the clock's second differs from that of the last load.
 * m_mutex guards the copy and is not held during database work; m_loadMutex lets one Get at a time
 * refresh.
 */
#include "server/economy/Switches.h"

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "server/config/EconomyConfig.h"
#include "server/db/Database.h"
#include "server/economy/ServerClock.h"

namespace wsserver {

Switches::Switches(Database& db, const ServerClock& clock) : m_db(db), m_clock(clock) {}

bool Switches::Initialise(const EconomyConfig& config, std::string& error) {
  const std::int64_t now = m_clock.Now();
  const std::string notices = nlohmann::json(config.notices).dump();
  const auto outcome = m_db.Run(
      "settings",
      [&](DbConnection& db) {
        // DO NOTHING lets a value already stored win over the configuration, so a restart does not
        // undo the operator's choice.
        const char* sql =
            "INSERT INTO settings (name, value, updated_at) VALUES (?, ?, ?) ON CONFLICT (name) DO NOTHING";
        db.Query(sql, {"maintenance", config.maintenance ? "1" : "0", now});
        db.Query(sql, {"ban", config.ban ? "1" : "0", now});
        db.Query(sql, {"notices", notices, now});
        return true;
      },
      &error);
  return outcome == JobOutcome::Committed && Load();
}

bool Switches::Load() {
  State state;
  std::string error;
  const auto outcome = m_db.Read(
      "settings",
      [&](DbConnection& db) {
        // Starting afresh keeps notices from being appended twice should the job run more than
        // once.
        state = State{};
        for (const auto& row : db.Query("SELECT name, value, updated_at FROM settings")) {
          const std::string name = row[0].Text();
          if (name == "maintenance") state.maintenance = row[1].Text() == "1";
          if (name == "ban") state.ban = row[1].Text() == "1";
          if (name == "notices") {
            // The false turns off parse exceptions; broken text gives a discarded value, which is
            // not an array, so the notice list stays empty.
            auto list = nlohmann::json::parse(row[1].Text(), nullptr, false);
            if (list.is_array())
              for (const auto& n : list)
                if (n.is_string()) state.notices.push_back(n.get<std::string>());
            state.noticesChangedAt = row[2].Int();
          }
        }
        return true;
      },
      &error);
  std::lock_guard lock(m_mutex);
  // A failed read is tried again next second, not by every request meanwhile:
  // with the database down the requests fail anyway, and a reload (and a log
  // line) each would only add load. The last values read stay in force.
  m_loadedAt = m_clock.Now();
  if (outcome == JobOutcome::Failed) {
    if (!m_failing) wslog::Error("[Switches] cannot read the switches (keeping the last values): ", error);
    m_failing = true;
    return false;
  }
  if (m_failing) wslog::Info("[Switches] the switches can be read again");
  m_failing = false;
  m_state = std::move(state);
  return true;
}

Switches::State Switches::Get() {
  bool stale = false;
  {
    std::lock_guard lock(m_mutex);
    // Inequality rather than less-than also catches a clock that was moved backwards.
    stale = m_loadedAt != m_clock.Now();
  }
  // One thread refreshes; the others keep answering from the cached values.
  if (stale && m_loadMutex.try_lock()) {
    // try_lock already took the mutex; adopt_lock only takes over its release.
    std::lock_guard loadLock(m_loadMutex, std::adopt_lock);
    (void)Load();
  }
  // Load locks m_mutex itself, so it must not be held across that call.
  std::lock_guard lock(m_mutex);
  return m_state;
}

bool Switches::Store(const std::string& name, const std::string& value) {
  const std::int64_t now = m_clock.Now();
  std::string error;
  const auto outcome = m_db.Run(
      "settings",
      [&](DbConnection& db) {
        db.Query(
            "INSERT INTO settings (name, value, updated_at) VALUES (?, ?, ?) "
            "ON CONFLICT (name) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at",
            {name, value, now});
        return true;
      },
      &error);
  if (outcome != JobOutcome::Committed) {
    wslog::Error("[Switches] cannot store ", name, ": ", error);
    return false;
  }
  // True needs both the commit and the reload, which brings the new value into this process
  // without waiting for the next second.
  return Load();
}

bool Switches::SetMaintenance(bool on) {
  return Store("maintenance", on ? "1" : "0");
}
bool Switches::SetBan(bool on) {
  return Store("ban", on ? "1" : "0");
}
bool Switches::SetNotices(const std::vector<std::string>& notices) {
  return Store("notices", nlohmann::json(notices).dump());
}

}  // namespace wsserver
