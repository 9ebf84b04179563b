/*
 * Builds the server's command line from a folder and two loopback ports, launches it through the
 * ChildProcess member and polls the game port until it answers. Start() settles both ports first,
 * since the arguments, the error text and later ServerListUrl() use them.
 */
#include "tests/support/EconomyServerProcess.h"

#include <chrono>

#include "tests/support/Ports.h"
#include "tests/support/TestPaths.h"

namespace wstest {

bool EconomyServerProcess::Start(const std::string& folder, std::string& error, const std::string& config,
                                 int port) {
  m_port = port != 0 ? port : FreePort();
  const int adminPort = FreePort();
  m_adminPort = adminPort;
  const std::string configFile = config.empty() ? SourceDir() + "/etc/economy-server.dev.json" : config;
  if (!m_process.Start(
          {ProgramPath("economy-server"),
           {"--config", configFile, "--listen", "127.0.0.1:" + std::to_string(m_port), "--admin-listen",
            "127.0.0.1:" + std::to_string(adminPort), "--db", "sqlite:" + folder + "/economy.db"},
           {},
           "",
           folder + "/server.log"},
          error)) {
    return false;
  }
  // A timeout leaves the started program in m_process, so Stop() or the destructor still ends it
  // and the log stays in the folder for reading.
  if (!WaitForPort(m_port, std::chrono::seconds(10))) {
    error = "economy-server did not accept connections on port " + std::to_string(m_port) + " (see " +
            folder + "/server.log)";
    return false;
  }
  return true;
}

std::string EconomyServerProcess::ServerListUrl() const {
  return "http://127.0.0.1:" + std::to_string(m_port) + "/usercenter/getserverlist.php";
}

}  // namespace wstest
