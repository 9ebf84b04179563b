#include "tests/support/EconomyServerProcess.h"

#include <httplib.h>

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
  if (!WaitForPort(m_port, std::chrono::seconds(10))) {
    error = "economy-server did not accept connections on port " + std::to_string(m_port) + " (see " +
            folder + "/server.log)";
    return false;
  }
  return true;
}

nlohmann::json EconomyServerProcess::Admin(const std::string& method, const std::string& path,
                                           const std::string& token) const {
  httplib::Client client("127.0.0.1", m_adminPort);
  client.set_connection_timeout(5);
  client.set_read_timeout(10);
  const httplib::Headers headers = {{"Authorization", "Bearer " + token}};
  const httplib::Result reply =
      method == "POST" ? client.Post(path, headers, "", "application/json") : client.Get(path, headers);
  if (!reply) return {{"httpStatus", 0}};
  nlohmann::json body = nlohmann::json::parse(reply->body, nullptr, false);
  if (!body.is_object()) body = nlohmann::json::object();
  body["httpStatus"] = reply->status;
  return body;
}

bool EconomyServerProcess::ShiftClock(long long seconds, const std::string& token, std::string& error) const {
  const nlohmann::json reply = Admin("POST", "/admin/clock?shiftSeconds=" + std::to_string(seconds), token);
  if (reply.value("httpStatus", 0) == 200) return true;
  error = "the test clock did not move: " + reply.dump();
  return false;
}

std::string EconomyServerProcess::ServerListUrl() const {
  return "http://127.0.0.1:" + std::to_string(m_port) + "/usercenter/getserverlist.php";
}

}  // namespace wstest
