/*
 * Runs the economy-server binary as a child process and reads its output through a pipe. Start
 * keeps one server running and learns its ports from what it prints; Stop or Kill then ends and
 * reaps it, both going by the stored process id. RunToExit is separate: it runs the binary once
 * with given arguments, collects its output and touches none of that state.
 */
#include "tests/server/ServerProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <vector>

extern char** environ;

namespace wstest {

bool ServerProcess::Start(std::string& error) {
  const std::string binary = std::string(WS_BINARY_DIR) + "/bin/economy-server";
  int out[2];
  if (pipe(out) != 0) {
    error = "pipe failed";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> args = {binary,           "--config",    m_config, "--listen", "127.0.0.1:0",
                                   "--admin-listen", "127.0.0.1:0", "--db",   m_db};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int rc = posix_spawn(&m_pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its copy of the write end, or read would never report the end of output
  // when the child exits.
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    m_pid = -1;
    error = "cannot start " + binary;
    return false;
  }
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    // Both listen ports are given as 0, so the real ones come from this text. The newline after
    // "admin" is required because a read may end inside a number: 4312 of 43125 would already
    // parse.
    if (sscanf(text.c_str(), "listening on 127.0.0.1:%d\nadmin listening on 127.0.0.1:%d", &m_port,
               &m_adminPort) == 2 &&
        text.find('\n', text.find("admin")) != std::string::npos)
      break;
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char buf[256];
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  close(out[0]);
  if (m_adminPort == 0) {
    error = "economy-server did not report its ports: " + text;
    Kill();
    return false;
  }
  return true;
}

// Returns the server's exit code, or -1 if none is running, a signal ended it or it had to be
// killed.
int ServerProcess::Stop(int signal) {
  if (m_pid <= 0) return -1;
  ::kill(m_pid, signal);
  int status = 0;
  // A server that does not stop within 20 s fails the caller instead of hanging it.
  for (int i = 0; i < 2000 && waitpid(m_pid, &status, WNOHANG) == 0; ++i) usleep(10000);
  // If the loop already reaped the child, this call fails and leaves status as the loop filled it;
  // only 0 means the server is still running.
  if (waitpid(m_pid, &status, WNOHANG) == 0) {
    Kill();
    return -1;
  }
  m_pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ServerProcess::RunToExit(const std::vector<std::string>& args, std::string& output, int timeoutSeconds) {
  const std::string binary = std::string(WS_BINARY_DIR) + "/bin/economy-server";
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // Standard error shares the pipe, so output holds both streams.
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> all = {binary};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    return -1;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  bool killed = false;
  for (;;) {
    // After the kill the loop goes on until the end of output, so what was printed before the
    // timeout is kept; the result is then -1.
    if (std::chrono::steady_clock::now() > deadline && !killed) {
      ::kill(pid, SIGKILL);
      killed = true;
    }
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char buf[512];
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    output.append(buf, static_cast<std::size_t>(n));
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return !killed && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ServerProcess::Kill() {
  // Needed because kill with 0 or -1 would signal a whole group of processes instead of one child.
  if (m_pid <= 0) return;
  ::kill(m_pid, SIGKILL);
  int status = 0;
  waitpid(m_pid, &status, 0);
  m_pid = -1;
  m_port = m_adminPort = 0;
}

}  // namespace wstest
