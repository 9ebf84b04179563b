// The HTTP front: how requests are framed, pipelined requests, and a flood of
// idle and slow connections that must not keep anyone else waiting.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "server/http/HttpFront.h"
#include "server/http/HttpRequestParser.h"
#include "tests/server/TestServer.h"

namespace wsserver {
namespace {

using State = ParseResult::State;

// Each input is parsed in one call and must end as a complete request, as a request still waiting
// for bytes, or as an error with a fixed status. Lengths that disagree or cannot be read are
// refused instead of being guessed, because a wrong length would shift the start of the next
// request.
TEST(HttpRequestParserTest, FramesRequestsOneWayOrRefusesThem) {
  struct Case {
    const char* name;
    std::string input;
    State state;
    int status;  // Error: the answer
    std::string body;
  };
  // 300 bytes in one header value are enough to pass the 256-byte header limit of the parser
  // below.
  const std::string big(300, 'x');
  const std::vector<Case> cases = {
      {"plain post", "POST /a HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", State::Complete, 0, "abc"},
      {"get without body", "GET /t?x=1 HTTP/1.1\r\nHost: h\r\n\r\n", State::Complete, 0, ""},
      {"body still arriving", "POST /a HTTP/1.1\r\nContent-Length: 5\r\n\r\nab", State::Incomplete, 0, ""},
      {"headers still arriving", "POST /a HTTP/1.1\r\nContent-Le", State::Incomplete, 0, ""},
      {"the same length twice", "POST /a HTTP/1.1\r\nContent-Length: 2\r\ncontent-length: 2\r\n\r\nab",
       State::Complete, 0, "ab"},
      {"two different lengths", "POST /a HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 5\r\n\r\nabcde",
       State::Error, 400, ""},
      {"chunked", "POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", State::Error,
       501, ""},
      {"length beside chunked", "POST /a HTTP/1.1\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n",
       State::Error, 501, ""},
      {"signed length", "POST /a HTTP/1.1\r\nContent-Length: -1\r\n\r\n", State::Error, 400, ""},
      {"folded header", "POST /a HTTP/1.1\r\nX: 1\r\n  more\r\nContent-Length: 0\r\n\r\n", State::Error, 400, ""},
      {"body over the limit", "POST /a HTTP/1.1\r\nContent-Length: 1025\r\n\r\n", State::Error, 413, ""},
      {"headers over the limit", "GET /a HTTP/1.1\r\nX: " + big + "\r\n\r\n", State::Error, 431, ""},
      {"endless headers", "GET /a HTTP/1.1\r\nX: " + big, State::Error, 431, ""},
      {"unknown version", "GET /a HTTP/2.0\r\n\r\n", State::Error, 505, ""},
      {"no path", "GET a HTTP/1.1\r\n\r\n", State::Error, 400, ""},
  };
  // Header limit first, body limit second: a declared length of 1025 is one byte too many and is
  // refused before any body arrives.
  const HttpRequestParser parser(256, 1024);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequest request;
    const auto r = parser.Parse(c.input, request);
    EXPECT_EQ(r.state, c.state);
    // The status has a meaning only for errors, and body and consumed are compared only for
    // complete requests.
    if (c.state == State::Error) {
      EXPECT_EQ(r.errorStatus, c.status);
    }
    if (c.state == State::Complete) {
      EXPECT_EQ(request.body, c.body);
      // Headers and body together must be used up; a caller with pipelined input would find the
      // next request at this offset.
      EXPECT_EQ(r.consumed, c.input.size());
    }
  }
}

// HTTP/1.1 stays open unless the client says close, HTTP/1.0 closes unless the client asks for
// keep-alive. The mixed case of Keep-Alive shows that the value is compared without regard to
// case.
TEST(HttpRequestParserTest, KeepAliveFollowsTheVersionAndTheConnectionHeader) {
  struct Case {
    const char* head;
    bool keepAlive;
  };
  const Case cases[] = {{"GET / HTTP/1.1\r\n\r\n", true},
                        {"GET / HTTP/1.1\r\nConnection: close\r\n\r\n", false},
                        {"GET / HTTP/1.0\r\n\r\n", false},
                        {"GET / HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", true}};
  const HttpRequestParser parser(1024, 1024);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head);
    HttpRequest request;
    EXPECT_EQ(parser.Parse(c.head, request).keepAlive, c.keepAlive);
  }
}

// A raw TCP client.
class Socket {
 public:
  // Connects to the loopback address at once. A failure is only recorded, so a test that depends
  // on the connection has to ask Connected().
  explicit Socket(int port) : m_fd(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~Socket() {
    if (m_fd >= 0) ::close(m_fd);
  }
  // The source is left with -1, which the destructor skips. Without that, a growing vector of
  // sockets would close descriptors that its moved elements still use.
  Socket(Socket&& o) noexcept : m_fd(o.m_fd), m_connected(o.m_connected) { o.m_fd = -1; }
  [[nodiscard]] bool Connected() const { return m_connected; }
  // MSG_NOSIGNAL turns a write to a connection closed by the server into a false result; otherwise
  // SIGPIPE could end the whole test process. A partial send counts as a failure too.
  bool Send(const std::string& s) { return ::send(m_fd, s.data(), s.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(s.size()); }
  // Reads until the text holds `replies` complete replies, the peer closes, or the time is up.
  std::string Receive(int replies, int timeoutMs) {
    std::string in;
    // One deadline covers the whole call, so replies that arrive in small pieces cannot stretch
    // the wait: each poll gets only the time that is left.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Count(in) < replies) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{m_fd, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char buf[4096];
      const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
      // Zero means the peer closed the connection, a negative value an error; both return what has
      // arrived so far.
      if (n <= 0) break;
      in.append(buf, static_cast<std::size_t>(n));
    }
    return in;
  }
  // Counts status lines, so the text HTTP/1.1 followed by a space must not occur in a reply body.
  // The handler below echoes only path and body, which the tests keep free of it.
  static int Count(const std::string& in) {
    int n = 0;
    for (auto at = in.find("HTTP/1.1 "); at != std::string::npos; at = in.find("HTTP/1.1 ", at + 1)) ++n;
    return n;
  }

 private:
  int m_fd;
  bool m_connected = false;
};

// Runs an HttpFront with a handler that echoes path and body, so a reply shows which request it
// belongs to. Each test calls Start itself because the options differ.
class HttpFrontServer : public ::testing::Test {
 protected:
  void Start(HttpFrontOptions options) {
    front = std::make_unique<HttpFront>(options, [](const HttpRequest& r) {
      // Makes one request slower than its successors, which would let them overtake it if order
      // were not kept.
      if (r.path == "/slow") std::this_thread::sleep_for(std::chrono::milliseconds(50));
      return HttpResponse{200, "{\"path\":\"" + r.path + "\",\"body\":\"" + r.body + "\"}"};
    });
    std::string error;
    // Port 0 lets the system pick a free port; the tests read the real one from Port() afterwards.
    ASSERT_TRUE(front->Bind("127.0.0.1", 0, error)) << error;
    front->Start();
  }
  std::unique_ptr<HttpFront> front;
};

TEST_F(HttpFrontServer, PipelinedRequestsAreAllAnsweredInOrder) {
  Start({});
  Socket s(front->Port());
  ASSERT_TRUE(s.Connected());
  // All three requests leave in a single send, the slow one first, so the server has the later
  // ones at hand while it still works on the first.
  ASSERT_TRUE(s.Send("POST /slow HTTP/1.1\r\nContent-Length: 1\r\n\r\nA"
                     "POST /b HTTP/1.1\r\nContent-Length: 1\r\n\r\nB"
                     "GET /c HTTP/1.1\r\n\r\n"));
  const auto replies = s.Receive(3, 5000);
  ASSERT_EQ(Socket::Count(replies), 3) << replies;
  const auto a = replies.find("\"/slow\""), b = replies.find("\"/b\""), c = replies.find("\"/c\"");
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  // A missing c would be npos, the largest value, and would pass the comparison above; this check
  // closes that gap.
  EXPECT_NE(c, std::string::npos);
}

TEST_F(HttpFrontServer, AmbiguousLengthsAreRefusedAndTheConnectionClosed) {
  Start({});
  Socket s(front->Port());
  // With a length of 1 the X would be the body and the second POST a request of its own; with 40
  // the body would swallow most of it. The server must choose neither reading.
  ASSERT_TRUE(s.Send("POST /a HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 40\r\n\r\n"
                     "XPOST /smuggled HTTP/1.1\r\nContent-Length: 0\r\n\r\n"));
  // Asks for two replies although one is expected, so that reading goes on until the connection
  // closes or the time is up and a second answer would be seen.
  const auto reply = s.Receive(2, 3000);
  EXPECT_EQ(reply.rfind("HTTP/1.1 400", 0), 0u) << reply;
  EXPECT_EQ(Socket::Count(reply), 1);
  EXPECT_EQ(reply.find("smuggled"), std::string::npos);
}

// Idle sockets, half-sent requests trickling in and held keep-alive
// connections, many more than there are workers: a new client is still
// answered at once. The bound is generous; the bench measures the latency.
TEST_F(HttpFrontServer, AFloodOfIdleAndSlowConnectionsDoesNotKeepAProbeWaiting) {
  HttpFrontOptions options;
  // Two workers against 300 connections: if a connection occupied a worker while waiting for
  // bytes, the probe would starve.
  options.workers = 2;
  Start(options);
  std::vector<Socket> flood;
  for (int i = 0; i < 300; ++i) {
    flood.emplace_back(front->Port());
    ASSERT_TRUE(flood.back().Connected());
    switch (i % 3) {
      case 0: break;                                                             // idle
      case 1: flood.back().Send("POST /a HTTP/1.1\r\nContent-Length: 100\r\n"); break;  // slow
      case 2: flood.back().Send("GET /k HTTP/1.1\r\n\r\n"); break;               // kept alive
    }
  }
  for (int round = 0; round < 5; ++round) {
    // Index 1, 4, 7 and so on are the slow connections. Each X extends an unfinished header line,
    // so the request grows but never completes.
    for (int i = 1; i < 300; i += 3) flood[static_cast<std::size_t>(i)].Send("X");  // trickle
    const auto begin = std::chrono::steady_clock::now();
    Socket probe(front->Port());
    ASSERT_TRUE(probe.Send("GET /probe HTTP/1.1\r\n\r\n"));
    const auto reply = probe.Receive(1, 3000);
    const auto waited = std::chrono::steady_clock::now() - begin;
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
    EXPECT_LT(waited, std::chrono::seconds(2));
  }
  // The flood is still open at the end, so the probes were not answered by dropping the others.
  EXPECT_GE(front->Connections(), 300u);
}

TEST_F(HttpFrontServer, ARequestThatNeverFinishesArrivingIsTimedOut) {
  HttpFrontOptions options;
  // Both limits are far below the 3 seconds the client waits, so the server's timeout comes first.
  options.requestTimeoutMs = 300;
  options.idleTimeoutMs = 300;
  Start(options);
  Socket slow(front->Port());
  // Two of ten body bytes: a request has begun, so its timeout is answered with 408. The idle
  // socket below has sent nothing and gets no reply.
  ASSERT_TRUE(slow.Send("POST /a HTTP/1.1\r\nContent-Length: 10\r\n\r\nab"));
  const auto reply = slow.Receive(1, 3000);
  EXPECT_EQ(reply.rfind("HTTP/1.1 408", 0), 0u) << reply;
  Socket idle(front->Port());
  EXPECT_EQ(idle.Receive(1, 3000), "");  // closed without a word
}

}  // namespace
}  // namespace wsserver

namespace wstest {
namespace {

// The economy server itself on its front: many more idle clients than worker threads.
TEST(EconomyServerFrontTest, IdleClientsBeyondTheWorkerCountDoNotBlockPlayers) {
  auto config = TestConfigJson();
  config["httpThreads"] = 4;
  TestServer server(Backend::Sqlite, config);
  ASSERT_TRUE(server.Ok()) << server.Error();
  std::vector<wsserver::Socket> idle;
  // These clients connect and send nothing, 25 for each of the 4 threads. The vector keeps them
  // open during the login and the request below.
  for (int i = 0; i < 100; ++i) idle.emplace_back(server.Port());
  EXPECT_FALSE(server.Login("dev-probe").empty());
  EXPECT_EQ(server.Get("/gettime.php").status, 200);
}

}  // namespace
}  // namespace wstest
