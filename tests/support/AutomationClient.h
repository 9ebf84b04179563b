#pragma once
// The test side of the automation port: one JSON object per line each way.

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace wstest {

class AutomationClient {
 public:
  AutomationClient() = default;
  ~AutomationClient();
  AutomationClient(const AutomationClient&) = delete;
  AutomationClient& operator=(const AutomationClient&) = delete;

  // Connects to 127.0.0.1:port. False with the reason.
  [[nodiscard]] bool Connect(int port, std::string& error);
  void Disconnect();
  [[nodiscard]] bool Connected() const { return m_fd >= 0; }

  // Sends a command and returns its reply; on no reply within `timeout` or a
  // broken connection: {"ok":false,"error":"no reply: ..."} (never throws).
  [[nodiscard]] nlohmann::json Command(const nlohmann::json& command,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // Raw lines (malformed-input tests).
  [[nodiscard]] bool SendLine(const std::string& line);  // adds the newline
  [[nodiscard]] bool SendRaw(const std::string& bytes);
  [[nodiscard]] std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);

  // Shortcuts.
  nlohmann::json Frames(int n) { return Command({{"cmd", "frames"}, {"n", n}}); }
  nlohmann::json Find(const std::string& path) { return Command({{"cmd", "find"}, {"path", path}}); }
  nlohmann::json Click(const std::string& path) { return Command({{"cmd", "click"}, {"path", path}}); }
  nlohmann::json State() { return Command({{"cmd", "state"}}); }

 private:
  int m_fd = -1;
  std::string m_buffer;
};

}  // namespace wstest
