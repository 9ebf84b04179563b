#pragma once
// The operator's switches: maintenance, the ban switch of the cash features
// and the notice list. Kept in the database so every server process on one
// database sees them; each process caches them for a second.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace wsserver {

class Database;
class ServerClock;
struct EconomyConfig;

class Switches {
 public:
  struct State {
    bool maintenance = false;
    bool ban = false;
    std::vector<std::string> notices;
    std::int64_t noticesChangedAt = 0;  // Unix seconds
  };

  Switches(Database& db, const ServerClock& clock);

  // Stores the configuration's values for switches never set before, then loads them.
  [[nodiscard]] bool Initialise(const EconomyConfig& config, std::string& error);
  [[nodiscard]] State Get();
  [[nodiscard]] bool SetMaintenance(bool on);
  [[nodiscard]] bool SetBan(bool on);
  [[nodiscard]] bool SetNotices(const std::vector<std::string>& notices);

 private:
  bool Store(const std::string& name, const std::string& value);
  bool Load();

  Database& m_db;
  const ServerClock& m_clock;
  std::mutex m_mutex;
  std::mutex m_loadMutex;
  State m_state;
  std::int64_t m_loadedAt = -1;
  bool m_failing = false;  // the last read failed (logged once until one succeeds)
};

}  // namespace wsserver
