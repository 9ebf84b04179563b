#pragma once
// The statistics on the player's account. This installation has an id of
// its own (its "source") and sends the figures it recorded itself; the
// server keeps every installation's figures and answers what the others
// (another device, an earlier installation) added. Those are kept in a file
// beside the statistics so that they show offline too.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/stats/PlayerStats.h"

namespace game {

class IStatsServer;

class StatsAccount {
 public:
  // path: the account file; server may be null (no account). knownSource:
  // the installation's id as the statistics file has it (empty: none); it
  // wins over a missing or different one in the account file.
  StatsAccount(std::string path, IStatsServer* server, const std::string& knownSource = "");
  ~StatsAccount();
  StatsAccount(const StatsAccount&) = delete;
  StatsAccount& operator=(const StatsAccount&) = delete;

  // Sends this installation's figures (or, with none yet, asks for the
  // account's); changed runs when the others' figures arrive. A send while
  // one is under way goes when that one is answered, with the latest figures.
  void Sync(const PlayerStats& own, std::function<void()> changed = {});
  // What the other installations of the account recorded, as last answered.
  [[nodiscard]] const PlayerStats& Others() const { return m_others; }
  // True once the server has answered (now or at an earlier start).
  [[nodiscard]] bool Known() const { return m_known; }
  // The last failure, empty after a good answer.
  [[nodiscard]] const std::string& Failure() const { return m_failure; }
  [[nodiscard]] const std::string& Source() const { return m_source; }
  [[nodiscard]] bool Busy() const { return m_inFlight; }
  [[nodiscard]] bool Enabled() const { return m_server != nullptr; }

  // Nothing with error set when the reply has no well-formed "others".
  [[nodiscard]] static std::optional<PlayerStats> ParseReply(const std::string& json, std::string& error);

 private:
  void Send();
  void Load(const std::string& knownSource);
  void Save() const;

  std::string m_path;
  IStatsServer* m_server;
  std::string m_source;
  PlayerStats m_others;
  bool m_known = false;
  std::string m_failure;
  bool m_inFlight = false;
  std::optional<PlayerStats> m_queued;  // the latest figures waiting for the answer in flight
  PlayerStats m_sending;
  std::function<void()> m_changed;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace game
