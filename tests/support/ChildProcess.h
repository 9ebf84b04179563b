#pragma once
// A program started for an end-to-end test, with its standard output on a
// pipe the test reads line by line. Standard error goes to a file (or is
// inherited). The destructor stops the program (SIGTERM, then SIGKILL) and
// reaps it, so a failing test never leaves processes behind.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wstest {

class ChildProcess {
 public:
  struct Options {
    std::string program;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;  // added to the test's environment
    std::string workingDir;                  // empty: the test's
    std::string stderrFile;                  // empty: inherit the test's stderr
  };

  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // False with the reason when the program cannot be started.
  [[nodiscard]] bool Start(const Options& options, std::string& error);
  [[nodiscard]] pid_t Pid() const { return m_pid; }
  [[nodiscard]] bool Running();

  // The next line of standard output (without the newline), or nothing
  // when the program closed its output or `timeout` passed.
  [[nodiscard]] std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  // Every line read so far.
  [[nodiscard]] const std::vector<std::string>& Lines() const { return m_lines; }

  // Waits for the program to end; its exit code (128 + signal when killed),
  // or nothing after `timeout`.
  [[nodiscard]] std::optional<int> Wait(std::chrono::milliseconds timeout);
  // SIGTERM, a grace period, then SIGKILL; returns the exit code.
  int Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(3000));

 private:
  pid_t m_pid = -1;
  int m_stdout = -1;
  std::string m_buffer;
  std::vector<std::string> m_lines;
  std::optional<int> m_exitCode;
};

}  // namespace wstest
