/*
 * Serves line-based text to several local TCP clients from a single thread. Poll gathers the ready
 * sockets, accepts newcomers, flushes pending output and cuts the received bytes into lines tagged
 * with a client id. Send appends to that client's output buffer and writes what the socket takes
 * now; the rest goes out in later calls to Poll or Flush. Clients are known outside by id and not
 * by descriptor, so a reply to one that has left is simply dropped.
 */
#include "app/AutomationServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/Log.h"

namespace {
// Adds the flag to those already set. The listener needs it because Poll accepts until the call
// fails, and a blocking accept would hang there.
void SetNonBlocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
}
}  // namespace

AutomationServer::~AutomationServer() {
  Close();
}

bool AutomationServer::Listen(int port, std::string& error) {
  // Calling Listen again drops the old listener and its clients first.
  Close();
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  // Lets a restarted app bind a port whose earlier connections the system has not fully released
  // yet.
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never reachable from outside
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0) {
    error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
    ::close(fd);
    return false;
  }
  // With port 0 the system picks the port, so the real number is read back from the socket.
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  SetNonBlocking(fd);
  m_listenFd = fd;
  m_port = ntohs(addr.sin_port);
  return true;
}

// CloseClient erases the entry it closes, so taking the first client each time empties the map.
void AutomationServer::Close() {
  while (!m_clients.empty()) CloseClient(m_clients.begin()->first);
  if (m_listenFd >= 0) ::close(m_listenFd);
  m_listenFd = -1;
}

void AutomationServer::CloseClient(int id) {
  auto it = m_clients.find(id);
  if (it == m_clients.end()) return;
  ::close(it->second.fd);
  m_clients.erase(it);
}

void AutomationServer::WriteSome(Client& c) {
  while (!c.out.empty()) {
    // A send may take only part of the buffer: if 4 of 10 bytes go out, the other 6 stay queued.
    // MSG_NOSIGNAL turns a write to a closed connection into an error, where SIGPIPE would end the
    // process.
    ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
    if (n > 0) {
      c.out.erase(0, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;  // EAGAIN (later) or an error (found by the next read)
  }
}

std::vector<AutomationServer::Line> AutomationServer::Poll(int waitMs) {
  std::vector<Line> lines;
  if (m_listenFd < 0) return lines;

  std::vector<pollfd> fds;
  std::vector<int> ids;
  fds.push_back({m_listenFd, POLLIN, 0});
  // A placeholder for the listener that keeps ids and fds at matching positions. Client ids start
  // at 1.
  ids.push_back(0);
  for (auto& [id, c] : m_clients) {
    // Writability is asked for only while output is pending. An idle socket is nearly always
    // writable and would end the wait at once.
    fds.push_back({c.fd, static_cast<short>(POLLIN | (c.out.empty() ? 0 : POLLOUT)), 0});
    ids.push_back(id);
  }
  if (::poll(fds.data(), fds.size(), waitMs > 0 ? waitMs : 0) <= 0) return lines;

  if (fds[0].revents & POLLIN) {
    while (true) {
      int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0) break;
      // A new client is not in fds yet, so its first bytes are read by the next Poll.
      m_clients[m_nextId++] = Client{fd, {}, {}};
    }
  }
  for (std::size_t i = 1; i < fds.size(); ++i) {
    auto it = m_clients.find(ids[i]);
    if (it == m_clients.end()) continue;
    Client& c = it->second;
    if (fds[i].revents & POLLOUT) WriteSome(c);
    if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    bool closed = false;
    char buffer[4096];
    while (true) {
      ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
      if (n > 0) {
        c.in.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // 0 bytes means the peer closed its end, and EAGAIN means that there is no more for now.
      // Complete lines received before a close are still returned.
      closed = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
      break;
    }
    std::size_t start = 0;
    bool tooLong = false;
    // From "a\nb\nc" this yields "a" and "b" and leaves start at 4, so the erase below keeps "c"
    // until its newline arrives.
    for (std::size_t nl; (nl = c.in.find('\n', start)) != std::string::npos; start = nl + 1) {
      if (nl - start > kMaxLine) {
        tooLong = true;
        break;
      }
      std::string text = c.in.substr(start, nl - start);
      if (!text.empty() && text.back() == '\r') text.pop_back();
      lines.push_back({ids[i], std::move(text)});
    }
    c.in.erase(0, start);
    // The limit also covers the unfinished rest, so a client that sends no newline is closed as
    // well.
    if (tooLong || c.in.size() > kMaxLine) {
      wslog::Warning("[AutomationServer] a command line exceeded ", kMaxLine, " bytes; closing the client");
      closed = true;
    }
    if (closed) CloseClient(ids[i]);
  }
  return lines;
}

void AutomationServer::Send(int client, const std::string& line) {
  auto it = m_clients.find(client);
  if (it == m_clients.end()) return;
  it->second.out += line;
  it->second.out += '\n';
  WriteSome(it->second);
}

void AutomationServer::Flush(int timeoutMs) {
  // One deadline is shared by all clients, so a slow reader uses up the time of those after it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (auto& [id, c] : m_clients) {
    while (!c.out.empty() && std::chrono::steady_clock::now() < deadline) {
      pollfd p{c.fd, POLLOUT, 0};
      if (::poll(&p, 1, 10) > 0) WriteSome(c);
      // A broken connection will not drain its buffer, so the next client gets its turn.
      if (p.revents & (POLLERR | POLLHUP)) break;
    }
  }
}
