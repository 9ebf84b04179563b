/*
 * Checks HttpClient against servers on the loopback interface: bodies, form encoding, failures,
 * timeouts, cancelling and the order of callbacks. Requests are started with Get or Post, but
 * their callbacks run only while the test calls Pump, so each test starts a request and pumps
 * until its result is in. Most tests share a fixture with an httplib server whose handlers can be
 * held back to force a certain order. A second, hand-written socket server breaks connections on
 * purpose, to count how often a request is really sent.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/http/HttpClient.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/Ports.h"

namespace {

using engine::HttpBytes;
using engine::HttpClient;
using engine::HttpResponse;

using LoopbackServer = wstest::LoopbackHttpServer;

class HttpClientTest : public ::testing::Test {
 protected:
  // Pumps until `done` holds; waits on the sockets, not on a timer.
  void PumpUntil(const std::function<bool()>& done) {
    // The deadline turns a lost reply into a test failure instead of an endless loop. The
    // assertion leaves only this helper, so the calling test goes on afterwards.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no reply in time";
      client.Pump(50);
    }
  }
  // Runs one request to its end. `start` receives the callback and hands it to Get or Post. After
  // the reply one more Pump gives a wrong second callback the chance to show up, then the call
  // count must be exactly one and nothing may be left in flight. If no reply came, a default
  // response is returned so the caller can still check its fields.
  HttpResponse Fetch(const std::function<void(HttpClient::Callback)>& start) {
    std::optional<HttpResponse> got;
    int calls = 0;
    start([&](const HttpResponse& r) {
      got = r;
      ++calls;
    });
    PumpUntil([&] { return got.has_value(); });
    client.Pump(0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.InFlight(), 0u);
    return got.value_or(HttpResponse{});
  }

  // Members are destroyed in reverse order, so the client goes away before the server it talks to.
  LoopbackServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, GetDeliversTextAndBinaryBodies) {
  server.Server().Get("/text", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content("hello " + req.get_param_value("who"), "text/plain");
  });
  server.Server().Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
    std::string all;
    // Covers all byte values, including zero, which would cut the body short if it were handled as
    // a C string anywhere on the way.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    res.set_content(all, "application/octet-stream");
  });

  HttpResponse text = Fetch([&](auto cb) { client.Get(server.Url("/text?who=you"), cb); });
  EXPECT_TRUE(text.Ok()) << text.error;
  EXPECT_EQ(text.status, 200);
  EXPECT_EQ(text.Text(), "hello you");

  HttpResponse bytes = Fetch([&](auto cb) { client.Get(server.Url("/bytes"), cb); });
  ASSERT_EQ(bytes.body.size(), 256u);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(bytes.body[i], i);
}

TEST_F(HttpClientTest, TextFormIsUrlEncodedAndArrivesIntact) {
  std::string contentType;
  std::map<std::string, std::string> fields;
  // The handler fills these locals before it replies, and Fetch returns only after the reply, so
  // the checks below read finished values.
  server.Server().Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
    contentType = req.get_header_value("Content-Type");
    for (const auto& [k, v] : req.params) fields[k] = v;
    res.set_content("ok", "text/plain");
  });
  // Holds the characters with a meaning in a form or URL, a space, a plus and a three-byte UTF-8
  // character. Unescaped, the '&' would end the field and the '+' would be read as a space. The
  // key "k&=" tests the same for names.
  const std::string tricky = "a&b=c d+e%f/?#\xe4\xb8\xad";
  HttpResponse r = Fetch([&](auto cb) {
    client.Post(server.Url("/form"),
                {{"data", std::string("0A1B")}, {"k&=", tricky}, {"empty", std::string()}}, cb);
  });
  EXPECT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(fields, (std::map<std::string, std::string>{{"data", "0A1B"}, {"k&=", tricky}, {"empty", ""}}));
}

TEST_F(HttpClientTest, FormWithBytesIsSentAsMultipart) {
  std::string contentType, textField, fileContent, fileName;
  server.Server().Post("/upload", [&](const httplib::Request& req, httplib::Response& res) {
    contentType = req.get_header_value("Content-Type");
    textField = req.get_file_value("name").content;
    fileContent = req.get_file_value("picture").content;
    fileName = req.get_file_value("picture").filename;
    res.set_content("stored", "text/plain");
  });
  // The zeros would end a C string early, and "\r\n" is also what separates multipart lines, so
  // the content survives only if its length is respected.
  const HttpBytes picture = {0x89, 'P', 'N', 'G', 0, 0, 0xff, '\r', '\n'};
  HttpResponse r = Fetch([&](auto cb) {
    client.Post(server.Url("/upload"), {{"name", std::string("me")}, {"picture", picture}}, cb);
  });
  EXPECT_TRUE(r.Ok()) << r.error;
  // A search from the back limited to position 0 tests for a prefix. The full header can't be
  // compared because a boundary parameter follows the type.
  EXPECT_EQ(contentType.rfind("multipart/form-data", 0), 0u) << contentType;
  EXPECT_EQ(textField, "me");
  EXPECT_EQ(fileContent, std::string(picture.begin(), picture.end()));
  EXPECT_FALSE(fileName.empty());
}

TEST_F(HttpClientTest, FailuresGiveOneCallbackWithAnError) {
  server.Server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("not here", "text/plain");
  });
  server.Server().Post("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });

  // An HTTP error is a failure, but its status and body still reach the caller.
  HttpResponse notFound = Fetch([&](auto cb) { client.Get(server.Url("/missing"), cb); });
  EXPECT_FALSE(notFound.Ok());
  EXPECT_EQ(notFound.status, 404);
  EXPECT_EQ(notFound.Text(), "not here");

  HttpResponse broken = Fetch([&](auto cb) { client.Post(server.Url("/broken"), {}, cb); });
  EXPECT_FALSE(broken.Ok());
  EXPECT_EQ(broken.status, 500);

  // A port nobody listens on: bind one, close it, then connect to it.
  // A port that was free a moment ago and has no listener now.
  int closedPort = wstest::FreePort();
  // No HTTP reply ever came, so the status stays 0. That separates a failed transfer from a
  // server's error status.
  HttpResponse refused =
      Fetch([&](auto cb) { client.Get("http://127.0.0.1:" + std::to_string(closedPort) + "/", cb); });
  EXPECT_FALSE(refused.Ok());
  EXPECT_EQ(refused.status, 0);

  // Even a URL that can't be requested reports through the callback, so callers need only one
  // error path.
  HttpResponse badUrl = Fetch([&](auto cb) { client.Get("nonsense://\x01", cb); });
  EXPECT_FALSE(badUrl.Ok());

  // Other schemes are refused, directly and through a redirect.
  HttpResponse file = Fetch([&](auto cb) { client.Get("file:///etc/hostname", cb); });
  EXPECT_FALSE(file.Ok());
  // An empty body shows that nothing of the local file was read.
  EXPECT_TRUE(file.body.empty());
  server.Server().Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("file:///etc/hostname");
  });
  HttpResponse redirected = Fetch([&](auto cb) { client.Get(server.Url("/redirect"), cb); });
  EXPECT_FALSE(redirected.Ok());
}

TEST_F(HttpClientTest, TransferLongerThanTheTimeoutFails) {
  server.Server().Get("/hang", [&](const httplib::Request&, httplib::Response& res) {
    server.Hold();
    res.set_content("late", "text/plain");
  });
  // The handler is held until Release, so the reply can't beat the 0.2 second limit however fast
  // the machine is.
  client.SetTimeoutSeconds(0.2);
  HttpResponse r = Fetch([&](auto cb) { client.Get(server.Url("/hang"), cb); });
  EXPECT_FALSE(r.Ok());
  EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
  // Frees the waiting handler before the fixture shuts its server down.
  server.Release();
}

TEST_F(HttpClientTest, CallbacksRunInsidePumpOnTheCallerInCompletionOrder) {
  server.Server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    server.Hold();
    res.set_content("slow", "text/plain");
  });
  server.Server().Get("/fast", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("fast", "text/plain");
  });

  std::vector<std::string> order;
  std::vector<std::thread::id> threads;
  auto record = [&](const HttpResponse& r) {
    order.push_back(r.Text());
    threads.push_back(std::this_thread::get_id());
  };
  // The held request starts first, so the expected order "fast", "slow" can come only from
  // completion and not from the order of the calls.
  client.Get(server.Url("/slow"), record);
  client.Get(server.Url("/fast"), record);
  EXPECT_TRUE(order.empty());  // nothing runs before the first Pump
  PumpUntil([&] { return order.size() == 1; });
  // Proves that "slow" was still running when "fast" was delivered; only now is it released.
  EXPECT_EQ(client.InFlight(), 1u);
  server.Release();
  PumpUntil([&] { return order.size() == 2; });
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(HttpClientTest, CallbackMayStartTheNextRequestAndCancelledOnesStaySilent) {
  server.Server().Get("/n", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_param_value("i"), "text/plain");
  });
  std::vector<std::string> got;
  int cancelledCalls = 0;
  // Cancelled before the first Pump, so its callback must never run, even though later pumps serve
  // the other requests on the same client.
  const auto cancelled = client.Get(server.Url("/n?i=x"), [&](const HttpResponse&) { ++cancelledCalls; });
  client.Cancel(cancelled);
  client.Cancel(987654);  // unknown: ignored
  // The inner Get is called while Pump is delivering the outer reply, so the client must accept
  // new requests in the middle of its own callback handling.
  client.Get(server.Url("/n?i=1"), [&](const HttpResponse& r) {
    got.push_back(r.Text());
    client.Get(server.Url("/n?i=2"), [&](const HttpResponse& r2) { got.push_back(r2.Text()); });
  });
  PumpUntil([&] { return got.size() == 2; });
  EXPECT_EQ(got, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(cancelledCalls, 0);
  EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, DestroyingTheClientWithRequestsInFlightRunsNoCallback) {
  server.Server().Get("/hang", [&](const httplib::Request&, httplib::Response& res) {
    server.Hold();
    res.set_content("late", "text/plain");
  });
  int calls = 0;
  {
    // The inner scope destroys this client while its handler is still held. One Pump gets the
    // transfer going first, so the destructor meets a request in flight and not one that never
    // started.
    HttpClient local;
    local.Get(server.Url("/hang"), [&](const HttpResponse&) { ++calls; });
    local.Pump(20);
  }
  server.Release();
  EXPECT_EQ(calls, 0);
}

// A bare loopback server that answers the first request with a kept-alive
// reply and drops every later connection's request unanswered, counting
// each request it read.
class DroppingServer {
 public:
  // Binding to port 0 lets the system choose, and getsockname then tells which port it was. The
  // socket is listening before the constructor returns, so a client may connect at once. The
  // thread starts last because Run uses the socket.
  DroppingServer() {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_listen, 8);
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { Run(); });
  }
  ~DroppingServer() {
    // The thread looks at the flag at least every 50 ms while it waits for data. It is joined
    // before the listening socket is closed, so it never polls a closed descriptor.
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
  }
  [[nodiscard]] std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }
  [[nodiscard]] int Requests() const { return m_requests; }

 private:
  // Reads one request (head and body); false when the peer closed first.
  bool ReadRequest(int fd, std::string& buffer) {
    // The buffer belongs to the connection and outlives the call: bytes past the current request
    // stay in it for the next one.
    while (!m_stop) {
      const auto headEnd = buffer.find("\r\n\r\n");
      if (headEnd != std::string::npos) {
        std::size_t length = 0;
        const auto at = buffer.find("Content-Length: ");
        // 16 is the length of "Content-Length: ", and stoul stops at the line end behind the
        // digits. The body "data=0A1B" gives 9, so the request is complete at headEnd + 4 + 9
        // bytes. The name must lie inside the head, and without it, as in a GET, the length is 0.
        if (at != std::string::npos && at < headEnd) length = std::stoul(buffer.substr(at + 16));
        if (buffer.size() >= headEnd + 4 + length) {
          buffer.erase(0, headEnd + 4 + length);
          return true;
        }
      }
      pollfd p{fd, POLLIN, 0};
      // A timeout or an error goes back to the loop condition, so a silent peer can't block the
      // shutdown.
      if (::poll(&p, 1, 50) <= 0) continue;
      char chunk[4096];
      const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) return false;
      buffer.append(chunk, static_cast<std::size_t>(n));
    }
    return false;
  }
  void Serve(int fd) {
    std::string buffer;
    while (ReadRequest(fd, buffer)) {
      // The count runs across all connections. The first request makes it 1 and is answered; the
      // second makes it 2 and ends in a close. A request sent again on a new connection would be
      // read as well and make it 3.
      if (++m_requests > 1) break;  // read it, then hang up without a word
      // The stated length lets the client see the end of the reply without a close, and keep-alive
      // invites it to reuse the connection. MSG_NOSIGNAL keeps a vanished peer from killing the
      // test process with SIGPIPE.
      const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\nok";
      (void)::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
    ::close(fd);
  }
  // Serves one connection at a time. Others wait in the listen backlog until Serve returns.
  void Run() {
    while (!m_stop) {
      pollfd p{m_listen, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int fd = ::accept(m_listen, nullptr, nullptr);
      if (fd >= 0) Serve(fd);
    }
  }

  int m_listen = -1;
  int m_port = 0;
  // Both atomics are shared between the test thread and the server thread.
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_requests{0};
  std::thread m_thread;
};

// A connection that dies under a request must not make the transport send
// the request again: a POST that credits an event would be credited twice.
// The failure goes to the caller, whose retry rules apply.
TEST(HttpClientResendTest, RequestOnADroppedConnectionIsSentOnce) {
  struct Case {
    const char* name;
    bool post;
  };
  for (const Case c : {Case{"post", true}, Case{"get", false}}) {
    SCOPED_TRACE(c.name);
    DroppingServer server;
    HttpClient client;
    const auto send = [&](const std::string& path) {
      // Stays empty if no callback comes within ten seconds, which the assertions on the result
      // then catch.
      std::optional<HttpResponse> got;
      const auto done = [&](const HttpResponse& r) { got = r; };
      if (c.post) {
        client.Post(server.Url(path), {{"data", std::string("0A1B")}}, done);
      } else {
        client.Get(server.Url(path), done);
      }
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!got && std::chrono::steady_clock::now() < deadline) client.Pump(50);
      return got;
    };
    // Both calls go through the same client, so the second can reuse the connection the first left
    // open.
    const auto first = send("/first");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->Ok()) << first->error;
    const auto second = send("/second");
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->Ok());
    // One for each call. A silent resend of the second request would show up here as 3.
    EXPECT_EQ(server.Requests(), 2);
  }
}

TEST(HttpClientEncodingTest, FormEncoding) {
  struct Case {
    engine::HttpForm form;
    std::string expected;
  };
  // Letters, digits and "-_.~" pass unchanged; other bytes become '%' and two upper-case hex
  // digits. A space turns into "%20" and not '+', and each UTF-8 byte is escaped by itself. An
  // empty value keeps its "b=", while a field holding bytes is left out along with its separator.
  const std::vector<Case> cases = {
      {{}, ""},
      {{{"a", std::string("1")}}, "a=1"},
      {{{"a", std::string("x y")}, {"b", std::string("")}}, "a=x%20y&b="},
      {{{"k", std::string("A-z_0.9~")}}, "k=A-z_0.9~"},
      {{{"k", std::string("&=+%/")}}, "k=%26%3D%2B%25%2F"},
      {{{"k", std::string("\xe4\xb8\xad")}}, "k=%E4%B8%AD"},
      {{{"bytes", HttpBytes{1, 2}}, {"t", std::string("v")}}, "t=v"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(HttpClient::EncodeForm(c.form), c.expected);
  }
}

}  // namespace
