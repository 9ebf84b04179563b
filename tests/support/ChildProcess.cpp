/*
 * Runs a program as a child process, collects its standard output line by line and reports its
 * exit code. Start forks and learns through a second pipe whether the exec worked. Running is the
 * polling step that reaps the child and records the code; Wait repeats it until a deadline, and
 * Stop builds on both. A positive m_pid means the child has not been reaped yet.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace wstest {
namespace {

using Clock = std::chrono::steady_clock;

// Follows the shell convention for signals: an exit with 3 gives 3, while death by SIGKILL, signal
// 9, gives 137.
int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

ChildProcess::~ChildProcess() {
  if (m_pid > 0) Stop();
  if (m_stdout >= 0) ::close(m_stdout);
}

bool ChildProcess::Start(const Options& options, std::string& error) {
  if (m_pid > 0) {
    error = "already started";
    return false;
  }
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  // A pipe to report a failed exec from the child.
  int status[2];
  // Close-on-exec carries the signal for success: a working exec closes the child's write end, so
  // the parent reads end of file. After a failure the child writes its errno instead.
  if (::pipe2(status, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }

  std::vector<std::string> argvStore;
  argvStore.push_back(options.program);
  argvStore.insert(argvStore.end(), options.args.begin(), options.args.end());
  // These pointers refer to the strings in argvStore, which must not change from here until the
  // exec.
  std::vector<char*> argv;
  for (auto& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) {
    error = std::string("fork: ") + std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    if (!options.stderrFile.empty()) {
      // Append mode keeps what earlier runs wrote to the same file.
      int err = ::open(options.stderrFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (err >= 0) ::dup2(err, STDERR_FILENO);
    }
    for (const auto& [k, v] : options.env) ::setenv(k.c_str(), v.c_str(), 1);
    if (!options.workingDir.empty() && ::chdir(options.workingDir.c_str()) != 0) {
      int e = errno;
      (void)!::write(status[1], &e, sizeof e);
      ::_exit(127);
    }
    ::execv(options.program.c_str(), argv.data());
    int e = errno;
    (void)!::write(status[1], &e, sizeof e);
    ::_exit(127);
  }

  ::close(out[1]);
  ::close(status[1]);
  int childErrno = 0;
  ssize_t n;
  // Blocks until the child has either started the program or failed. The parent closed its own
  // write end above, otherwise end of file would never arrive.
  do {
    n = ::read(status[0], &childErrno, sizeof childErrno);
  } while (n < 0 && errno == EINTR);
  ::close(status[0]);
  // A full errno means the program never ran, so the child is reaped here and m_pid stays unset.
  if (n == sizeof childErrno) {
    ::waitpid(pid, nullptr, 0);
    ::close(out[0]);
    error = "cannot run " + options.program + ": " + std::strerror(childErrno);
    return false;
  }
  m_pid = pid;
  m_stdout = out[0];
  return true;
}

bool ChildProcess::Running() {
  if (m_pid <= 0) return false;
  int status = 0;
  pid_t r = ::waitpid(m_pid, &status, WNOHANG);
  if (r == m_pid) {
    m_exitCode = ExitCodeOf(status);
    // A reaped pid may be reused by the system, so it must not be waited on or signalled again.
    m_pid = -1;
    return false;
  }
  return true;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (true) {
    if (auto nl = m_buffer.find('\n'); nl != std::string::npos) {
      std::string line = m_buffer.substr(0, nl);
      m_buffer.erase(0, nl + 1);
      // Each line handed out is also kept in m_lines.
      m_lines.push_back(line);
      return line;
    }
    if (m_stdout < 0) return std::nullopt;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd p{m_stdout, POLLIN, 0};
    int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char chunk[4096];
    ssize_t n = ::read(m_stdout, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(m_stdout);
      m_stdout = -1;
      // Output that ends without a newline still counts as a last line; the call after it returns
      // nullopt.
      if (!m_buffer.empty()) {
        std::string line;
        line.swap(m_buffer);
        m_lines.push_back(line);
        return line;
      }
      return std::nullopt;
    }
    m_buffer.append(chunk, static_cast<std::size_t>(n));
  }
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // The state is checked before the clock, so a child that has already ended is reported even with
  // a zero timeout.
  while (Running()) {
    if (Clock::now() >= deadline) return std::nullopt;
    // waitpid has no time-out; another process's exit cannot be waited on otherwise.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return m_exitCode;
}

int ChildProcess::Stop(std::chrono::milliseconds grace) {
  if (Running()) {
    ::kill(m_pid, SIGTERM);
    // An empty result means the child outlived the grace period; SIGKILL cannot be ignored, so the
    // blocking wait that follows will end.
    if (!Wait(grace)) {
      ::kill(m_pid, SIGKILL);
      int status = 0;
      ::waitpid(m_pid, &status, 0);
      m_exitCode = ExitCodeOf(status);
      m_pid = -1;
    }
  }
  // Without a recorded exit code, as when nothing was ever started, the result is -1.
  return m_exitCode.value_or(-1);
}

}  // namespace wstest
