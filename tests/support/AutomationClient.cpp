/*
 * Talks to the automation port over a loopback TCP socket with blocking calls. Command sends one
 * line and waits for one line back, turning each failure into a JSON reply with ok set to false.
 * Received bytes collect in m_buffer, from which ReadLine cuts lines; the buffer belongs to the
 * current connection and is emptied with it.
 */
#include "tests/support/AutomationClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace wstest {

AutomationClient::~AutomationClient() {
  Disconnect();
}

bool AutomationClient::Connect(int port, std::string& error) {
  Disconnect();
  m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    // The message is built before Disconnect, whose close call could change errno.
    error = "cannot connect to 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
    Disconnect();
    return false;
  }
  return true;
}

void AutomationClient::Disconnect() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_buffer.clear();
}

bool AutomationClient::SendLine(const std::string& line) {
  return SendRaw(line + "\n");
}

bool AutomationClient::SendRaw(const std::string& data) {
  if (m_fd < 0) return false;
  std::size_t sent = 0;
  while (sent < data.size()) {
    // MSG_NOSIGNAL makes a closed peer show up as an error return instead of a SIGPIPE that would
    // end the test program.
    ssize_t n = ::send(m_fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // send may take only part of the data: if 10 of 25 bytes went out, the next turn starts at
    // offset 10 with 15 left.
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<std::string> AutomationClient::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // Looked at before the socket and the clock, so a line that already arrived is returned even
    // with a zero timeout.
    if (auto nl = m_buffer.find('\n'); nl != std::string::npos) {
      std::string line = m_buffer.substr(0, nl);
      m_buffer.erase(0, nl + 1);
      return line;
    }
    if (m_fd < 0) return std::nullopt;
    // Recomputed on each turn, so the timeout bounds the whole call however many pieces the line
    // comes in.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    if (left <= 0) return std::nullopt;
    pollfd p{m_fd, POLLIN, 0};
    int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char chunk[8192];
    ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
    if (n < 0 && errno == EINTR) continue;
    // Zero means the peer closed the connection; an unfinished line in the buffer is dropped with
    // it.
    if (n <= 0) {
      Disconnect();
      return std::nullopt;
    }
    m_buffer.append(chunk, static_cast<std::size_t>(n));
  }
}

nlohmann::json AutomationClient::Command(const nlohmann::json& command, std::chrono::milliseconds timeout) {
  if (!SendLine(command.dump())) return {{"ok", false}, {"error", "no reply: not connected"}};
  auto line = ReadLine(timeout);
  if (!line) return {{"ok", false}, {"error", "no reply: connection closed or timed out"}};
  // The false turns exceptions off, so bad text yields a discarded value, tested next.
  nlohmann::json reply = nlohmann::json::parse(*line, nullptr, false);
  if (reply.is_discarded()) return {{"ok", false}, {"error", "no reply: not JSON: " + *line}};
  return reply;
}

}  // namespace wstest
