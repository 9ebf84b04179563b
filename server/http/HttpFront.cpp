/*
 * Serves HTTP/1.1 with one epoll thread that does the connection I/O and a pool of workers that
 * run the handler. Read collects bytes, Dispatch parses a request and queues it in jobs, and Work
 * runs the handler, puts the serialised reply in done and signals an eventfd; the loop then picks
 * it up in Finish and sends it with Flush. The two queues have their own mutexes, while the
 * connections belong to the loop thread and need none. Bind must succeed before Start, and Stop
 * lets accepted requests finish.
 */
#include "server/http/HttpFront.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "core/Log.h"
#include "server/http/HttpRequestParser.h"

namespace wsserver {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kReadChunk = 16384;
constexpr int kTickMs = 100;  // deadlines are checked this often
constexpr int kDrainMs = 2000;  // input read and dropped after a closing reply

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Status";
  }
}

// On a connection that stays open, Content-Length is what tells the client where this reply ends.
std::string Serialise(const HttpResponse& r, bool keepAlive) {
  std::string out = "HTTP/1.1 " + std::to_string(r.status) + " " + Reason(r.status) + "\r\n";
  out += "Content-Type: " + r.contentType + "\r\n";
  out += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
  out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
  out += r.body;
  return out;
}

// Gives the address without the port, or an empty text when the peer can no longer be read.
std::string PeerOf(int fd) {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return "";
  char text[INET6_ADDRSTRLEN] = {};
  if (addr.ss_family == AF_INET)
    ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&addr)->sin_addr, text, sizeof text);
  else if (addr.ss_family == AF_INET6)
    ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&addr)->sin6_addr, text, sizeof text);
  return text;
}

}  // namespace

struct HttpFront::Impl {
  // A connection carries one request at a time: it reads, is busy while a worker has the request,
  // writes out, and reads again. A reply marked closeAfter leads to draining and then to Close.
  struct Connection {
    int fd = -1;
    std::uint64_t id = 0;
    std::string peer;
    std::string in;
    std::string out;
    std::size_t outSent = 0;
    bool busy = false;       // a worker has its request
    bool closeAfter = false;  // close once out is written
    bool keepAlive = true;
    bool started = false;     // some bytes of the current request arrived
    bool draining = false;    // answered and shut for writing; reading what the client still sends
    // Its meaning follows the state: idle wait, arrival of a request, writing a reply or draining.
    // Expire ignores it while busy is set.
    Clock::time_point deadline;
    // The mask last given to epoll, kept so that Watch can skip a system call that changes
    // nothing.
    std::uint32_t events = 0;
  };
  // Carries the connection's id and not its descriptor, because the kernel may give a closed
  // descriptor to a new client while the worker is still busy.
  struct Job {
    std::uint64_t id;
    HttpRequest request;
    bool keepAlive;
  };
  struct Done {
    std::uint64_t id;
    std::string bytes;
    bool keepAlive;
  };

  HttpFrontOptions options;
  Handler handler;
  HttpRequestParser parser;
  int listenFd = -1, epollFd = -1, wakeFd = -1;
  int port = 0;
  std::thread loop;
  std::vector<std::thread> workers;
  std::atomic<bool> stopping{false};
  // Follows the size of connections, so that Connections() can be called from other threads
  // without touching the map.
  std::atomic<std::size_t> connectionCount{0};
  bool running = false;

  std::unordered_map<int, Connection> connections;  // loop thread only
  std::unordered_map<std::uint64_t, int> fdOfId;    // loop thread only
  std::uint64_t nextId = 1;
  // Counts jobs from queueing until Finish collects them. Loop does not end before it is back at
  // 0.
  std::size_t inFlight = 0;  // loop thread only
  bool acceptPaused = false;  // out of descriptors: the listening socket is not watched
  bool shortOfDescriptors = false;  // logged; cleared by the next accepted connection

  std::mutex jobsMutex;
  std::condition_variable jobsReady;
  std::deque<Job> jobs;
  bool workersStop = false;

  std::mutex doneMutex;
  std::vector<Done> done;

  // Members are initialised in the order they are declared, so options must stay declared before
  // parser, which reads its limits from it.
  Impl(HttpFrontOptions o, Handler h)
      : options(std::move(o)), handler(std::move(h)), parser(options.maxHeaderBytes, options.maxBodyBytes) {}

  void Watch(Connection& c, std::uint32_t events) {
    if (c.events == events) return;
    epoll_event ev{};
    ev.events = events;
    ev.data.fd = c.fd;
    ::epoll_ctl(epollFd, EPOLL_CTL_MOD, c.fd, &ev);
    c.events = events;
  }

  // Destroys the Connection, so a reference to it is dead afterwards; that is why Flush and
  // Dispatch report whether it still exists. A descriptor that is not in the map is ignored.
  void Close(int fd) {
    auto it = connections.find(fd);
    if (it == connections.end()) return;
    fdOfId.erase(it->second.id);
    ::epoll_ctl(epollFd, EPOLL_CTL_DEL, fd, nullptr);
    ::close(fd);
    connections.erase(it);
    --connectionCount;
  }

  // Takes connections until accept4 has no more to give; the non-blocking listening socket then
  // ends the loop with an error such as EAGAIN.
  void Accept() {
    for (;;) {
      const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR) continue;
        if (errno == EMFILE || errno == ENFILE) {
          // The listening socket stays readable: stop watching it for a tick
          // instead of spinning on it, and say so once per shortage.
          if (!shortOfDescriptors) wslog::Warning("[HttpFront] out of file descriptors; new connections wait");
          shortOfDescriptors = true;
          ::epoll_ctl(epollFd, EPOLL_CTL_DEL, listenFd, nullptr);
          acceptPaused = true;
        }
        return;
      }
      shortOfDescriptors = false;
      // A connection over the limit is accepted and closed at once, so it does not sit in the
      // backlog and keep the listening socket readable.
      if (connections.size() >= options.maxConnections) {
        ::close(fd);
        continue;
      }
      // Sends small replies right away instead of holding them back to be merged.
      const int one = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      Connection c;
      c.fd = fd;
      c.id = nextId++;
      c.peer = PeerOf(fd);
      c.deadline = Clock::now() + std::chrono::milliseconds(options.idleTimeoutMs);
      epoll_event ev{};
      ev.events = EPOLLIN | EPOLLRDHUP;
      ev.data.fd = fd;
      // Registering comes before the maps and the counter, so a failure leaves nothing to undo but
      // the descriptor.
      if (::epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &ev) != 0) {
        ::close(fd);
        continue;
      }
      c.events = ev.events;
      fdOfId[c.id] = fd;
      connections.emplace(fd, std::move(c));
      ++connectionCount;
    }
  }

  // Answers an error the front found itself and closes after it.
  void Refuse(Connection& c, int status) {
    HttpResponse r{status, R"({"result":"error","status":-1})"};
    c.out = Serialise(r, false);
    c.outSent = 0;
    c.closeAfter = true;
    // After a request that could not be parsed, the start of the next one is unknown, so the
    // remaining input is dropped.
    c.in.clear();
    c.deadline = Clock::now() + std::chrono::milliseconds(options.writeTimeoutMs);
    // Flush may close the connection, so callers look the descriptor up again before they go on.
    Flush(c);
  }

  // Hands the next complete request of the connection to a worker. False when the connection was closed.
  bool Dispatch(Connection& c) {
    // The next request waits until the current reply is written out, which keeps pipelined replies
    // in order. True here means just that the connection still exists.
    if (c.busy || !c.out.empty() || c.closeAfter) return true;
    HttpRequest request;
    const auto result = parser.Parse(c.in, request);
    if (result.state == ParseResult::State::Incomplete) {
      // The deadline is set once, at the first bytes of a request. Later bytes do not extend it,
      // so a request sent in drips still has to be complete in requestTimeoutMs.
      if (!c.in.empty() && !c.started) {
        c.started = true;
        c.deadline = Clock::now() + std::chrono::milliseconds(options.requestTimeoutMs);
      }
      return true;
    }
    if (result.state == ParseResult::State::Error) {
      // Copied first, because Refuse may destroy c.
      const int fd = c.fd;
      Refuse(c, result.errorStatus);
      return connections.count(fd) > 0;
    }
    // Removes this request alone; the start of a following one stays in the buffer until Flush
    // calls Dispatch again.
    c.in.erase(0, result.consumed);
    c.started = false;
    request.peer = c.peer;
    {
      std::lock_guard lock(jobsMutex);
      // A full queue is answered from the loop thread without a worker. The connection stays
      // usable if the client asked for keep-alive.
      if (jobs.size() >= options.maxQueued) {
        HttpResponse r{503, R"({"result":"error","status":-3,"retMsg":"server busy, please try again"})"};
        c.out = Serialise(r, result.keepAlive);
        c.outSent = 0;
        c.keepAlive = result.keepAlive;
        c.closeAfter = !result.keepAlive;
      } else {
        jobs.push_back(Job{c.id, std::move(request), result.keepAlive});
        c.busy = true;
        ++inFlight;
      }
    }
    if (c.busy) {
      jobsReady.notify_one();
      // No reading while a worker has the request: pipelined requests wait in the
      // socket and are answered in order.
      Watch(c, EPOLLRDHUP);
      return true;
    }
    return Flush(c);
  }

  // Writes what the socket takes. False when the connection was closed.
  bool Flush(Connection& c) {
    while (c.outSent < c.out.size()) {
      // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
      // could end the process.
      const ssize_t n = ::send(c.fd, c.out.data() + c.outSent, c.out.size() - c.outSent, MSG_NOSIGNAL);
      if (n > 0) {
        c.outSent += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // The socket is full. outSent keeps the position, and the loop calls Flush again once
      // EPOLLOUT reports room.
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        Watch(c, EPOLLOUT | EPOLLRDHUP);
        return true;
      }
      Close(c.fd);
      return false;
    }
    c.out.clear();
    c.outSent = 0;
    // During a stop the connection ends as soon as its reply is handed to the socket, without the
    // draining phase.
    if (stopping) {
      Close(c.fd);
      return false;
    }
    if (c.closeAfter) {
      // Closing with unread input would reset the connection and could destroy the
      // reply before the client reads it: shut writing, drop the rest for a moment.
      ::shutdown(c.fd, SHUT_WR);
      c.draining = true;
      c.in.clear();
      c.deadline = Clock::now() + std::chrono::milliseconds(kDrainMs);
      Watch(c, EPOLLIN | EPOLLRDHUP);
      return true;
    }
    c.deadline = Clock::now() + std::chrono::milliseconds(options.idleTimeoutMs);
    Watch(c, EPOLLIN | EPOLLRDHUP);
    // Input already taken from the socket raises no new EPOLLIN, so a pipelined request waiting in
    // c.in has to be started from here.
    return Dispatch(c);
  }

  // Empties the socket before parsing, so a request that arrives in several pieces is tried once
  // per wake-up. While draining, the bytes are read and thrown away.
  void Read(Connection& c) {
    char buffer[kReadChunk];
    for (;;) {
      const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
      if (n > 0) {
        if (c.draining) continue;
        c.in.append(buffer, static_cast<std::size_t>(n));
        // A client that keeps sending without waiting for replies is held to one request's worth.
        if (c.in.size() > options.maxHeaderBytes + options.maxBodyBytes + kReadChunk) break;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      // The peer closed (or reset) the connection.
      Close(c.fd);
      return;
    }
    // The result can be ignored because c is not used after this call, which may have destroyed
    // it.
    if (!c.draining) (void)Dispatch(c);
  }

  void Finish() {
    std::vector<Done> finished;
    {
      std::lock_guard lock(doneMutex);
      // The swap keeps the lock short: workers can add replies while this thread is sending.
      finished.swap(done);
    }
    for (auto& d : finished) {
      // Must come before the lookup. A client that has gone still had a job, and if it were not
      // counted down the loop could not end at a stop.
      --inFlight;
      auto idIt = fdOfId.find(d.id);
      if (idIt == fdOfId.end()) continue;  // the client went away meanwhile
      auto& c = connections.at(idIt->second);
      // Cleared before Flush, because Flush may go on to Dispatch, which does nothing for a busy
      // connection.
      c.busy = false;
      c.out = std::move(d.bytes);
      c.outSent = 0;
      c.closeAfter = !d.keepAlive;
      c.deadline = Clock::now() + std::chrono::milliseconds(options.writeTimeoutMs);
      (void)Flush(c);
    }
  }

  void Expire() {
    const auto now = Clock::now();
    // Collected first and closed afterwards, since Close erases from the map being walked.
    std::vector<int> late;
    for (auto& [fd, c] : connections)
      if (!c.busy && c.deadline <= now) late.push_back(fd);
    for (int fd : late) {
      auto& c = connections.at(fd);
      // A request that began to arrive gets a 408. Idle connections, stalled writes and finished
      // drains are closed without a reply.
      if (c.started && c.out.empty() && !c.closeAfter && !c.draining) {
        Refuse(c, 408);  // a request that never finished arriving
        // Refuse may have left the connection draining; its time is already up, so it is closed
        // here without that wait.
        if (connections.count(fd)) Close(fd);
      } else {
        Close(fd);
      }
    }
  }

  void Loop() {
    // Linux allows 15 characters and a terminator for a thread name and refuses a longer one,
    // hence the cut.
    pthread_setname_np(pthread_self(), options.threadName.substr(0, 15).c_str());
    std::vector<epoll_event> events(256);
    auto nextTick = Clock::now();
    bool listening = true;
    for (;;) {
      // A stop first ends accepting. The loop then keeps running so that replies still being made
      // can be collected and sent.
      if (stopping && listening) {
        if (!acceptPaused) ::epoll_ctl(epollFd, EPOLL_CTL_DEL, listenFd, nullptr);
        listening = false;
      }
      if (stopping && inFlight == 0) break;
      const int n = ::epoll_wait(epollFd, events.data(), static_cast<int>(events.size()), kTickMs);
      for (int i = 0; i < n; ++i) {
        const int fd = events[static_cast<std::size_t>(i)].data.fd;
        const auto what = events[static_cast<std::size_t>(i)].events;
        if (fd == listenFd) {
          if (!stopping) Accept();
          continue;
        }
        if (fd == wakeFd) {
          // Reading sets the eventfd back to zero; otherwise epoll would report it again at once.
          // Several signals may merge into one, which is enough because Finish takes the whole
          // list.
          std::uint64_t value = 0;
          (void)!::read(wakeFd, &value, sizeof value);
          Finish();
          continue;
        }
        // An earlier event of the same batch may have closed this connection, so the map is asked
        // again for each event.
        auto it = connections.find(fd);
        if (it == connections.end()) continue;
        auto& c = it->second;
        if (what & (EPOLLERR | EPOLLHUP)) {
          Close(fd);
          continue;
        }
        if (what & EPOLLOUT) {
          // False means c no longer exists, so the checks below must not touch it.
          if (!Flush(c)) continue;
        }
        if (what & EPOLLIN) {
          Read(c);
        } else if ((what & EPOLLRDHUP) && c.busy) {
          Watch(c, 0);  // half closed while a worker has its request: the reply still goes out
        } else if ((what & EPOLLRDHUP) && c.out.empty() && !c.busy) {
          Close(fd);
        }
      }
      if (Clock::now() >= nextTick) {
        // Puts the listening socket back after a shortage of descriptors. If the shortage lasts,
        // Accept takes it out again for another tick.
        if (acceptPaused && !stopping) {
          epoll_event ev{};
          ev.events = EPOLLIN;
          ev.data.fd = listenFd;
          ::epoll_ctl(epollFd, EPOLL_CTL_ADD, listenFd, &ev);
          acceptPaused = false;
        }
        Expire();
        nextTick = Clock::now() + std::chrono::milliseconds(kTickMs);
      }
    }
    Finish();
    // The descriptors are copied because Close changes the map.
    std::vector<int> open;
    for (auto& [fd, c] : connections) open.push_back(fd);
    for (int fd : open) Close(fd);
  }

  void Work() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(jobsMutex);
        jobsReady.wait(lock, [&] { return workersStop || !jobs.empty(); });
        // An empty queue after the wait means workersStop is set. Jobs still queued are run first,
        // so a stop does not drop requests already accepted.
        if (jobs.empty()) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      HttpResponse response;
      // An exception leaving the thread would end the process and the loop would miss a reply it
      // waits for, so a fault becomes a 500.
      try {
        response = handler(job.request);
      } catch (const std::exception& e) {
        wslog::Error("[HttpFront] unexpected fault on ", job.request.path, ": ", e.what());
        response = HttpResponse{500, R"({"result":"error","status":-3})"};
      } catch (...) {
        wslog::Error("[HttpFront] unexpected fault on ", job.request.path);
        response = HttpResponse{500, R"({"result":"error","status":-3})"};
      }
      // Read after the handler has run, so a reply finished during a stop announces that the
      // connection closes.
      const bool keepAlive = job.keepAlive && !stopping;
      {
        std::lock_guard lock(doneMutex);
        done.push_back(Done{job.id, Serialise(response, keepAlive), keepAlive});
      }
      // Signalled after the reply is in done, so the woken loop finds it there.
      const std::uint64_t one = 1;
      (void)!::write(wakeFd, &one, sizeof one);
    }
  }
};

HttpFront::HttpFront(HttpFrontOptions options, Handler handler)
    : m_impl(std::make_unique<Impl>(std::move(options), std::move(handler))) {}

// Stop joins the threads before the descriptors are closed, as the loop and the workers use them
// until they end.
HttpFront::~HttpFront() {
  Stop();
  if (m_impl->listenFd >= 0) ::close(m_impl->listenFd);
  if (m_impl->epollFd >= 0) ::close(m_impl->epollFd);
  if (m_impl->wakeFd >= 0) ::close(m_impl->wakeFd);
}

// An empty host is passed as null, which together with AI_PASSIVE means every local address. On
// failure error holds the reason and the result is false.
bool HttpFront::Bind(const std::string& host, int port, std::string& error) {
  auto& s = *m_impl;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (::getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
    error = "cannot resolve " + host;
    return false;
  }
  int fd = -1;
  // Tries the resolved addresses in turn and keeps the first that can be both bound and listened
  // on.
  for (addrinfo* a = found; a; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 4096) == 0) break;
    ::close(fd);
    fd = -1;
  }
  ::freeaddrinfo(found);
  if (fd < 0) {
    error = "cannot listen on " + host + ":" + service + ": " + std::strerror(errno);
    return false;
  }
  // The port is read back from the socket because a requested port of 0 lets the system choose
  // one; Port() returns this value.
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  s.port = ntohs(addr.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port
                                            : reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
  // From here the destructor closes the descriptor, also when creating the event loop fails below.
  s.listenFd = fd;
  s.epollFd = ::epoll_create1(EPOLL_CLOEXEC);
  s.wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (s.epollFd < 0 || s.wakeFd < 0) {
    error = "cannot create the event loop";
    return false;
  }
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.fd = s.listenFd;
  ::epoll_ctl(s.epollFd, EPOLL_CTL_ADD, s.listenFd, &ev);
  ev.data.fd = s.wakeFd;
  ::epoll_ctl(s.epollFd, EPOLL_CTL_ADD, s.wakeFd, &ev);
  return true;
}

// Does nothing when already running or when Bind has not set a listening socket. At least one
// worker is started, even if fewer are configured.
void HttpFront::Start() {
  auto& s = *m_impl;
  if (s.running || s.listenFd < 0) return;
  s.running = true;
  for (int i = 0; i < std::max(1, s.options.workers); ++i) s.workers.emplace_back([&s] { s.Work(); });
  s.loop = std::thread([&s] { s.Loop(); });
}

// The loop is joined before the workers, because it waits for the jobs they still have to finish;
// stopping them first could leave it waiting. A second call returns at once.
void HttpFront::Stop() {
  auto& s = *m_impl;
  if (!s.running) return;
  s.running = false;
  s.stopping = true;
  // Wakes the loop now instead of at its next tick.
  const std::uint64_t one = 1;
  (void)!::write(s.wakeFd, &one, sizeof one);
  if (s.loop.joinable()) s.loop.join();
  {
    std::lock_guard lock(s.jobsMutex);
    // Set under the mutex so that a worker between its check and its sleep cannot miss the
    // notification.
    s.workersStop = true;
  }
  s.jobsReady.notify_all();
  for (auto& t : s.workers) t.join();
  s.workers.clear();
}

int HttpFront::Port() const {
  return m_impl->port;
}

std::size_t HttpFront::Connections() const {
  return m_impl->connectionCount;
}

}  // namespace wsserver
