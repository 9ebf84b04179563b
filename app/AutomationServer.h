#pragma once
// The socket side of the automation port: a TCP listener on 127.0.0.1 that
// never blocks the main loop. Poll() accepts clients and returns the
// complete lines they sent; Send() queues a reply line. Lines longer than
// kMaxLine close the client.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class AutomationServer {
 public:
  static constexpr std::size_t kMaxLine = 1 << 20;

  struct Line {
    int client = 0;
    std::string text;
  };

  AutomationServer() = default;
  ~AutomationServer();
  AutomationServer(const AutomationServer&) = delete;
  AutomationServer& operator=(const AutomationServer&) = delete;

  // Binds 127.0.0.1:port (0: any free port). False with the reason.
  [[nodiscard]] bool Listen(int port, std::string& error);
  [[nodiscard]] int Port() const { return m_port; }
  [[nodiscard]] bool Listening() const { return m_listenFd >= 0; }

  // Accepts, reads and writes what the sockets allow. With waitMs > 0 it
  // first waits up to that long for a socket to become ready.
  [[nodiscard]] std::vector<Line> Poll(int waitMs = 0);
  // Queues `line` plus a newline for the client (dropped if it left).
  void Send(int client, const std::string& line);
  // Writes queued replies, waiting up to timeoutMs for slow readers.
  void Flush(int timeoutMs);
  [[nodiscard]] std::size_t ClientCount() const { return m_clients.size(); }
  void Close();

 private:
  struct Client {
    int fd = -1;
    std::string in;
    std::string out;
  };
  void CloseClient(int id);
  void WriteSome(Client& c);

  int m_listenFd = -1;
  int m_port = 0;
  int m_nextId = 1;
  std::map<int, Client> m_clients;
};
