#pragma once
// The economy-server executable as a child process, for tests that kill it.

#include <sys/types.h>

#include <string>
#include <vector>

namespace wstest {

class ServerProcess {
 public:
  ServerProcess(std::string configPath, std::string databaseUrl)
      : m_config(std::move(configPath)), m_db(std::move(databaseUrl)) {}
  ~ServerProcess() { Kill(); }

  // Starts it and waits for its "listening on" lines; false with error set on failure.
  bool Start(std::string& error);
  void Kill();  // SIGKILL, then reaps it
  // Sends the signal and waits for the exit; the exit status (-1 when it died by a signal).
  int Stop(int signal);

  // Runs economy-server with the arguments to its end (at most timeoutSeconds);
  // its exit status, -1 when it had to be killed. output gets stdout and stderr.
  static int RunToExit(const std::vector<std::string>& args, std::string& output, int timeoutSeconds = 20);
  [[nodiscard]] int Port() const { return m_port; }
  [[nodiscard]] int AdminPort() const { return m_adminPort; }

 private:
  std::string m_config;
  std::string m_db;
  pid_t m_pid = -1;
  int m_port = 0;
  int m_adminPort = 0;
};

}  // namespace wstest
