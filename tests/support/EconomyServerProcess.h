#pragma once
// economy-server started for an end-to-end test: a SQLite file in the given
// folder, free ports on loopback, the log in the folder's "server.log".
// The destructor stops it.

#include <string>

#include "tests/support/ChildProcess.h"

namespace wstest {

class EconomyServerProcess {
 public:
  // Starts the server with `config` (empty: the development configuration)
  // and waits until it accepts connections. `port` 0 picks a free one; a
  // restart may pass the previous Port() to keep the server list valid.
  // False with the reason when it does not come up.
  [[nodiscard]] bool Start(const std::string& folder, std::string& error, const std::string& config = "",
                           int port = 0);
  int Stop() { return m_process.Stop(); }

  [[nodiscard]] int Port() const { return m_port; }
  [[nodiscard]] int AdminPort() const { return m_adminPort; }
  // What the game's --server-list takes.
  [[nodiscard]] std::string ServerListUrl() const;

 private:
  ChildProcess m_process;
  int m_port = 0;
  int m_adminPort = 0;
};

}  // namespace wstest
