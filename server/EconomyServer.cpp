/*
 * Assembles and runs the economy service: a public HTTP front for the game endpoints and a
 * separate admin server with its own address and thread. Create checks the addresses, opens the
 * database and builds the parts in order of dependency; Start binds both listeners, works out the
 * public URL and then begins to serve; Stop ends the scheduler, the front and the admin thread.
 * Public requests enter HandlePublic, which answers a few paths itself and passes other POSTs to
 * the route table. All of this shares one Impl, whose address the request handlers capture.
 */
#include "server/EconomyServer.h"

#include <httplib.h>
#include <malloc.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "core/Log.h"
#include "server/admin/AdminApi.h"
#include "server/admin/review/ReviewPage.h"
#include "server/db/Database.h"
#include "server/economy/ServerClock.h"
#include "server/economy/Switches.h"
#include "server/economy/TaskBook.h"
#include "server/endpoints/AccountEndpoints.h"
#include "server/endpoints/PointsEndpoints.h"
#include "server/endpoints/RebornEndpoint.h"
#include "server/endpoints/RedeemEndpoints.h"
#include "server/endpoints/SessionEndpoints.h"
#include "server/endpoints/VideoCallback.h"
#include "server/endpoints/VideoEndpoints.h"
#include "server/http/HttpFront.h"
#include "server/http/RouteTable.h"
#include "server/odds/OddsEndpoints.h"
#include "server/sign/SignEndpoints.h"
#include "server/wheel/WheelEndpoints.h"
#include "server/daily/DailyEndpoints.h"
#include "server/stats/StatsEndpoints.h"
#include "server/profit/ProfitEndpoints.h"
#include "server/quiz/QuizEndpoints.h"
#include "server/scratch/ScratchEndpoints.h"
#include "server/scratch/ScratchReviewQueue.h"
#include "server/raiders/RaidersEndpoints.h"
#include "server/scheduler/TermSchedulerSetup.h"
#include "server/share/InviteEndpoints.h"
#include "server/withdraw/WithdrawEndpoints.h"

namespace wsserver {

// Handlers are registered first, then the login and paying paths get their rate class. A new
// endpoint that pays out needs its path in one of the lists below as well as its Register call.
void RegisterEconomyRoutes(RouteTable& routes) {
  SessionEndpoints::Register(routes);
  AccountEndpoints::Register(routes);
  PointsEndpoints::Register(routes);
  RedeemEndpoints::Register(routes);
  RebornEndpoint::Register(routes);
  VideoEndpoints::Register(routes);
  SignEndpoints::Register(routes);
  WheelEndpoints::Register(routes);
  OddsEndpoints::Register(routes);
  ProfitEndpoints::Register(routes);
  QuizEndpoints::Register(routes);
  RaidersEndpoints::Register(routes);
  ScratchEndpoints::Register(routes);
  DailyEndpoints::Register(routes);
  StatsEndpoints::Register(routes);
  routes.SetRate("/login.php", RateClass::Login);
  for (const char* path : {"/event.php", "/watchvideo.php", "/redeem.php", "/rebornscore.php", "/bindweixin.php",
                           "/claimlevelprize.php", "/exchangevoucher.php", "/submitnumber.php", "/settlepreguess.php",
                           "/exchangecatchnumber.php", "/settleprecatch.php", "/sign.php", "/cashsign.php",
                           "/rotatewheel.php"})
    routes.SetRate(path, RateClass::Paying);
  for (const char* path : {"/scratchcard.php", "/claimscratchprize.php", "/redeemscratch.php"})
    routes.SetRate(path, RateClass::Paying);
}

// Splits at the last colon, so a host that contains colons itself stays whole. Port 0 is accepted
// and makes Start pick a free port. The outputs may already be changed when this returns false, so
// use them only after true.
bool SplitHostPort(const std::string& text, std::string& host, int& port) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  host = text.substr(0, colon);
  const std::string p = text.substr(colon + 1);
  // At most five digits means stoi can neither throw nor overflow; "99999" gets through here and
  // fails the range test below.
  if (p.find_first_not_of("0123456789") != std::string::npos || p.size() > 5) return false;
  port = std::stoi(p);
  return port <= 65535;
}

// These settings hold for the whole process, so they are applied once however many servers are
// created.
void TuneAllocator() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Each request's transaction allocates and frees a few hundred kilobytes.
    // glibc's default would hand that back to the kernel after every savepoint
    // (trim, then madvise) and fault it in again on the next request; keeping
    // up to 128 MB of freed heap per arena costs memory the server reuses anyway.
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    // Blocks under 16 MB come from the heap instead of a mapping of their own, which would go back
    // to the kernel on every free.
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    // The heap grows with 4 MB to spare each time, which saves system calls.
    mallopt(M_TOP_PAD, 4 << 20);
  });
}

namespace {

// The client's address: the peer, or the last X-Forwarded-For entry the trusted proxy added.
std::string ClientAddress(const HttpRequest& req, const std::vector<std::string>& trustedProxies) {
  // The header counts only when the peer is in the trusted list, compared as exact text, because
  // any client can send one. For other peers the socket address is the answer.
  if (std::find(trustedProxies.begin(), trustedProxies.end(), req.peer) == trustedProxies.end())
    return req.peer;
  std::string forwarded = req.Header("x-forwarded-for");
  // A proxy appends to the end of the list, so "a, b" gives "b"; the earlier entries are whatever
  // the client sent.
  const auto comma = forwarded.rfind(',');
  if (comma != std::string::npos) forwarded = forwarded.substr(comma + 1);
  // With nothing but spaces the search gives npos, the erase empties the text, and the peer
  // address is used instead.
  forwarded.erase(0, forwarded.find_first_not_of(' '));
  return forwarded.empty() ? req.peer : forwarded;
}

// Serves both URL queries and form bodies, which share one encoding.
VideoCallback::Params QueryParams(const std::string& text) {
  httplib::Params parsed;
  httplib::detail::parse_query_text(text, parsed);
  VideoCallback::Params out;
  for (const auto& [k, v] : parsed) out.emplace(k, v);  // the first of repeated names
  return out;
}

}  // namespace

// Members are destroyed in reverse order, so the database, declared early, outlives the switches,
// routes and scheduler built on it. Keep that order when adding a part. The handlers capture this,
// so an Impl must stay at one address, which the owning unique_ptr ensures.
struct EconomyServer::Impl {
  EconomyConfig config;
  ServerClock clock;
  std::unique_ptr<Database> db;
  std::unique_ptr<Switches> switches;
  std::unique_ptr<TaskBook> tasks;
  std::unique_ptr<Services> services;
  std::unique_ptr<RouteTable> routes;
  std::unique_ptr<AdminApi> admin;
  std::unique_ptr<ReviewPage> review;
  ScratchReviewQueue scratchReview;  // the scratch-cash withdrawals on the review page
  std::unique_ptr<TermScheduler> scheduler;
  std::unique_ptr<HttpFront> http;
  httplib::Server adminHttp;
  std::thread adminThread;
  std::string host, adminHost;
  int port = 0, adminPort = 0;
  std::string prefixPath = "/";
  bool started = false;

  Impl(const EconomyConfig& c, ClockSource source)
      : config(c), clock(c.dayUtcOffsetMinutes, std::move(source)) {
    // The configured clock shift takes effect only on a test server; elsewhere it is ignored.
    if (c.testServer) {
      clock.EnableTestClock();
      (void)clock.SetTestShift(c.testClockShiftSeconds);
    }
  }

  // The checks run in order: time, health and video callback first, then 404 for whatever is not a
  // POST, then the route table. A GET on a game endpoint therefore ends in the 404.
  HttpResponse HandlePublic(const HttpRequest& req) {
    const auto json = [](const nlohmann::ordered_json& body, int status = 200) {
      return HttpResponse{status, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
    };
    const std::string path = RouteTable::NormalisePath(req.path, prefixPath);
    if (req.method == "GET" && (path == "/gettime.php" || path == "/time")) {
      const auto now = clock.Now();
      // All fields come from a single clock reading, so they agree with each other: a now of 5
      // goes out as time 5 and timestamp 5000.
      return json({{"result", "success"}, {"time", now}, {"timestamp", now * 1000}, {"serverTime", clock.Format(now)}});
    }
    if (req.method == "GET" && path == "/healthz") {
      // The load balancer's check: the process answers and its database does too.
      std::string failure;
      const auto outcome = db->Read("health", [](DbConnection& c) { return !c.Query("SELECT 1").empty(); }, &failure);
      // The caller gets a fixed text; the detail collected in failure is not sent.
      if (outcome == JobOutcome::Failed) return json(Replies::Error(Replies::kServerFault, "database unavailable"), 503);
      return json(Replies::Success());
    }
    // The callback brings plain parameters, in the query for GET and in the body for POST, so it
    // is handled before the "data" field is looked for.
    if (path == VideoCallback::kPath && (req.method == "GET" || req.method == "POST")) {
      const auto reply =
          VideoCallback::Handle(*db, config, QueryParams(req.method == "GET" ? req.query : req.body), clock.Now());
      return HttpResponse{reply.httpStatus, reply.body};
    }
    if (req.method != "POST") return json(Replies::Error(Replies::kBadRequest, "unknown endpoint"), 404);
    // "data" comes from the form body, or from the query when the body has none.
    std::string data;
    // Presence decides, not content: an empty "data" in the body still wins over one in the query.
    // When neither has it, the route table receives an empty text.
    if (auto form = QueryParams(req.body); form.count("data")) {
      data = form["data"];
    } else if (auto query = QueryParams(req.query); query.count("data")) {
      data = query["data"];
    }
    const auto reply = routes->Handle(path, data, ClientAddress(req, config.trustedProxies));
    return HttpResponse{reply.httpStatus, reply.body};
  }

  // Create calls this last. The handlers look up routes, admin and review when a request arrives,
  // so those must be set before Start.
  void SetUpRoutes() {
    HttpFrontOptions options;
    options.maxBodyBytes = config.maxBodyBytes;
    options.workers = config.httpThreads;
    // The configuration counts in seconds and the front in milliseconds: 30 becomes 30000.
    options.idleTimeoutMs = config.idleTimeoutSeconds * 1000;
    options.requestTimeoutMs = config.requestTimeoutSeconds * 1000;
    options.threadName = "ws-http";
    http = std::make_unique<HttpFront>(options, [this](const HttpRequest& req) { return HandlePublic(req); });
    adminHttp.set_tcp_nodelay(true);
    const auto adminHandler = [this](const httplib::Request& req, httplib::Response& res) {
      const auto reply = admin->Handle(
          req.method, req.path, [&](const std::string& k) { return req.get_param_value(k); },
          req.get_header_value("Authorization"), req.body);
      res.status = reply.httpStatus;
      res.set_content(reply.body.dump(), "application/json");
    };
    // The operator's review page: its own sign-in and cookie session instead of the bearer token.
    const auto reviewHandler = [this](const httplib::Request& req, httplib::Response& res) {
      PageRequest page{req.method, req.path,
                       [&](const std::string& k) { return req.has_param(k) ? req.get_param_value(k) : ""; },
                       req.get_header_value("Cookie")};
      const auto reply = review->Handle(page);
      res.status = reply.status;
      for (const auto& [name, value] : reply.headers) res.set_header(name, value);
      res.set_content(reply.body, reply.contentType);
    };
    // httplib uses the first pattern that matches, so the review routes must come before the wide
    // admin ones, which would otherwise take them. The optional group matches "/admin/review" and
    // "/admin/review/x", but "/admin/reviews" falls through to the admin handler.
    adminHttp.Get(R"(/admin/review(/.*)?)", reviewHandler);
    adminHttp.Post(R"(/admin/review(/.*)?)", reviewHandler);
    adminHttp.Get(R"(/admin/.*)", adminHandler);
    adminHttp.Post(R"(/admin/.*)", adminHandler);
    // Admin request bodies are limited to 1 MB.
    adminHttp.set_payload_max_length(1 << 20);
  }
};

EconomyServer::EconomyServer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

// A running server must stop before its members go, since destroying a thread that is still
// joinable ends the process.
EconomyServer::~EconomyServer() {
  Stop();
}

// Returns null and leaves the reason in error when an address, the database or the switches fail.
// No port is opened here, so the server is unreachable until Start.
std::unique_ptr<EconomyServer> EconomyServer::Create(const EconomyConfig& config, std::string& error,
                                                     ClockSource clock) {
  TuneAllocator();
  auto impl = std::make_unique<Impl>(config, std::move(clock));
  if (!SplitHostPort(config.listen, impl->host, impl->port)) {
    error = "bad listen address " + config.listen + " (expected HOST:PORT)";
    return nullptr;
  }
  if (!SplitHostPort(config.adminListen, impl->adminHost, impl->adminPort)) {
    error = "bad admin listen address " + config.adminListen + " (expected HOST:PORT)";
    return nullptr;
  }
  impl->db = Database::Open(config.database, config.postgresPoolSize, error);
  if (!impl->db) return nullptr;
  impl->switches = std::make_unique<Switches>(*impl->db, impl->clock);
  if (!impl->switches->Initialise(config, error)) {
    if (error.empty()) error = "cannot read the switches from the database";
    return nullptr;
  }
  impl->tasks = std::make_unique<TaskBook>(impl->config);
  // The public URL stays empty for now: it may depend on a port that is known only once Start has
  // bound it.
  impl->services =
      std::make_unique<Services>(Services{impl->config, impl->clock, *impl->switches, *impl->tasks, ""});
  impl->routes = std::make_unique<RouteTable>(*impl->services, *impl->db);
  RegisterEconomyRoutes(*impl->routes);
  impl->scheduler = MakeTermScheduler(*impl->db, impl->config, impl->clock);
  // These two groups are added here, so a table filled by RegisterEconomyRoutes alone does not
  // have them.
  InviteEndpoints::Register(*impl->routes);
  WithdrawEndpoints::Register(*impl->routes);
  impl->admin = std::make_unique<AdminApi>(*impl->db, *impl->switches, impl->clock, config.adminToken,
                                           &impl->config);
  impl->review = std::make_unique<ReviewPage>(*impl->db, impl->config, impl->clock, config.adminToken);
  impl->review->AddQueue(impl->scratchReview);
  impl->SetUpRoutes();
  return std::make_unique<EconomyServer>(std::move(impl));
}

bool EconomyServer::Start(std::string& error) {
  auto& s = *m_impl;
  s.scheduler->Start();  // terms due while the server was down settle before it answers
  // Binds one httplib server. The port is a reference: for port 0 the system picks a free one, and
  // the number is written back for AdminPort to report.
  const auto bind = [&](httplib::Server& server, const std::string& host, int& port) {
    int fd = -1;
    server.set_socket_options([&fd](socket_t sock) {
      // Setting a hook replaces the library's own, so its defaults are applied by hand; the hook
      // also gives access to the socket that listen needs below.
      httplib::default_socket_options(sock);
      fd = sock;
    });
    const bool ok = port == 0 ? (port = server.bind_to_any_port(host)) > 0 : server.bind_to_port(host, port);
    // cpp-httplib listens with a backlog of 5; many players connect at once
    // when the server starts or comes back, and connections dropped from a
    // full accept queue hang until their read time-out. Listening again only
    // changes the backlog.
    if (ok && fd >= 0) ::listen(fd, 1024);
    return ok;
  };
  if (!s.http->Bind(s.host, s.port, error)) return false;
  // Read back because the configured port may be 0, and the default URL below needs the real one.
  s.port = s.http->Port();
  if (!bind(s.adminHttp, s.adminHost, s.adminPort)) {
    error = "cannot listen on the admin address " + s.config.adminListen;
    return false;
  }
  std::string url = s.config.publicUrl;
  if (url.empty()) url = "http://" + s.host + ":" + std::to_string(s.port) + "/";
  if (url.back() != '/') url += '/';
  s.services->publicUrl = url;
  // The path part of the public URL ("http://h/api/" -> "/api/") comes before every endpoint.
  const auto scheme = url.find("://");
  // The search starts three characters after the scheme's colon, past the "://", so its slashes
  // are not taken for the path.
  const auto slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  s.prefixPath = slash == std::string::npos ? "/" : url.substr(slash);
  // Serving starts only now because requests read the URL and prefix without a lock; both must be
  // final by this point.
  s.http->Start();
  // The port is already bound, so the thread only runs the accept loop. The wait below lasts about
  // five seconds at most, then Start goes on regardless.
  s.adminThread = std::thread([&s] { s.adminHttp.listen_after_bind(); });
  // A stop before the admin accept loop runs would be lost (and the join would
  // wait for ever): wait until it is running.
  for (int i = 0; i < 5000 && !s.adminHttp.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  s.started = true;
  return true;
}

// The flag makes a second call do nothing, so an explicit Stop followed by the destructor is fine.
// It is a plain bool, so Start and Stop must not run at the same time on different threads.
void EconomyServer::Stop() {
  auto& s = *m_impl;
  if (!s.started) return;
  s.started = false;
  s.scheduler->Stop();
  s.http->Stop();
  // This makes listen_after_bind return in the admin thread; without it the join would not end.
  s.adminHttp.stop();
  if (s.adminThread.joinable()) s.adminThread.join();
}

// Gives the configured number until Start has bound the socket, then the real one, which differs
// when the configured port was 0.
int EconomyServer::Port() const {
  return m_impl->port;
}
int EconomyServer::AdminPort() const {
  return m_impl->adminPort;
}
std::string EconomyServer::Host() const {
  return m_impl->host;
}
std::string EconomyServer::AdminHost() const {
  return m_impl->adminHost;
}

}  // namespace wsserver
