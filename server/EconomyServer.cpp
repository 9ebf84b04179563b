#include "server/EconomyServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

#include "engine/log/Log.h"
#include "server/admin/AdminApi.h"
#include "server/db/Database.h"
#include "server/economy/ServerClock.h"
#include "server/economy/Switches.h"
#include "server/economy/TaskBook.h"
#include "server/endpoints/AccountEndpoints.h"
#include "server/endpoints/PointsEndpoints.h"
#include "server/endpoints/RebornEndpoint.h"
#include "server/endpoints/RedeemEndpoints.h"
#include "server/endpoints/SessionEndpoints.h"
#include "server/endpoints/VideoEndpoints.h"
#include "server/http/RouteTable.h"
#include "server/daily/DailyEndpoints.h"
#include "server/quiz/QuizEndpoints.h"
#include "server/raiders/RaidersEndpoints.h"
#include "server/scheduler/TermSchedulerSetup.h"

namespace wsserver {

bool SplitHostPort(const std::string& text, std::string& host, int& port) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  host = text.substr(0, colon);
  const std::string p = text.substr(colon + 1);
  if (p.find_first_not_of("0123456789") != std::string::npos || p.size() > 5) return false;
  port = std::stoi(p);
  return port <= 65535;
}

struct EconomyServer::Impl {
  EconomyConfig config;
  ServerClock clock;
  std::unique_ptr<Database> db;
  std::unique_ptr<Switches> switches;
  std::unique_ptr<TaskBook> tasks;
  std::unique_ptr<Services> services;
  std::unique_ptr<RouteTable> routes;
  std::unique_ptr<AdminApi> admin;
  std::unique_ptr<TermScheduler> scheduler;
  httplib::Server http;
  httplib::Server adminHttp;
  std::thread httpThread;
  std::thread adminThread;
  std::string host, adminHost;
  int port = 0, adminPort = 0;
  std::string prefixPath = "/";
  bool started = false;

  Impl(const EconomyConfig& c, ClockSource source)
      : config(c), clock(c.dayUtcOffsetMinutes, std::move(source)) {}

  void SetUpRoutes() {
    http.set_payload_max_length(config.maxBodyBytes);
    http.set_tcp_nodelay(true);
    adminHttp.set_tcp_nodelay(true);
    http.set_keep_alive_max_count(100000);
    http.set_keep_alive_timeout(10);
    http.set_read_timeout(10);
    http.set_write_timeout(10);
    const int threads = config.httpThreads;
    // cpp-httplib takes ownership of the queue it gets from this factory.
    http.new_task_queue = [threads] { return std::make_unique<httplib::ThreadPool>(threads).release(); };
    http.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
      wslog::Error("[EconomyServer] unexpected fault on ", req.path);
      res.status = 500;
      res.set_content(R"({"result":"error","status":-3})", "application/json");
    });

    const auto time = [this](const httplib::Request&, httplib::Response& res) {
      const auto now = clock.Now();
      nlohmann::ordered_json reply = {
          {"result", "success"}, {"time", now}, {"timestamp", now * 1000}, {"serverTime", clock.Format(now)}};
      res.set_content(reply.dump(), "application/json");
    };
    http.Get("/gettime.php", time);
    http.Get("/time", time);
    http.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string path = RouteTable::NormalisePath(req.path, prefixPath);
      std::string data;
      if (req.has_param("data")) {
        data = req.get_param_value("data");
      } else {
        // A body without the form content type still counts as a form.
        httplib::Params params;
        httplib::detail::parse_query_text(req.body, params);
        if (auto it = params.find("data"); it != params.end()) data = it->second;
      }
      const auto reply = routes->Handle(path, data);
      res.status = reply.httpStatus;
      res.set_content(reply.body, "application/json");
    });

    const auto adminHandler = [this](const httplib::Request& req, httplib::Response& res) {
      const auto reply = admin->Handle(
          req.method, req.path, [&](const std::string& k) { return req.get_param_value(k); },
          req.get_header_value("Authorization"), req.body);
      res.status = reply.httpStatus;
      res.set_content(reply.body.dump(), "application/json");
    };
    adminHttp.Get(R"(/admin/.*)", adminHandler);
    adminHttp.Post(R"(/admin/.*)", adminHandler);
    adminHttp.set_payload_max_length(1 << 20);
  }
};

EconomyServer::EconomyServer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

EconomyServer::~EconomyServer() {
  Stop();
}

std::unique_ptr<EconomyServer> EconomyServer::Create(const EconomyConfig& config, std::string& error,
                                                     ClockSource clock) {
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
  impl->services =
      std::make_unique<Services>(Services{impl->config, impl->clock, *impl->switches, *impl->tasks, ""});
  impl->routes = std::make_unique<RouteTable>(*impl->services, *impl->db);
  SessionEndpoints::Register(*impl->routes);
  AccountEndpoints::Register(*impl->routes);
  PointsEndpoints::Register(*impl->routes);
  RedeemEndpoints::Register(*impl->routes);
  RebornEndpoint::Register(*impl->routes);
  VideoEndpoints::Register(*impl->routes);
  QuizEndpoints::Register(*impl->routes);
  DailyEndpoints::Register(*impl->routes);
  RaidersEndpoints::Register(*impl->routes);
  impl->scheduler = MakeTermScheduler(*impl->db, impl->config, impl->clock);
  impl->admin = std::make_unique<AdminApi>(*impl->db, *impl->switches, impl->clock, config.adminToken);
  impl->SetUpRoutes();
  return std::make_unique<EconomyServer>(std::move(impl));
}

bool EconomyServer::Start(std::string& error) {
  auto& s = *m_impl;
  s.scheduler->Start();  // terms due while the server was down settle before it answers
  const auto bind = [&](httplib::Server& server, const std::string& host, int& port) {
    int fd = -1;
    server.set_socket_options([&fd](socket_t sock) {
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
  if (!bind(s.http, s.host, s.port)) {
    error = "cannot listen on " + s.config.listen;
    return false;
  }
  if (!bind(s.adminHttp, s.adminHost, s.adminPort)) {
    error = "cannot listen on the admin address " + s.config.adminListen;
    s.http.stop();
    return false;
  }
  std::string url = s.config.publicUrl;
  if (url.empty()) url = "http://" + s.host + ":" + std::to_string(s.port) + "/";
  if (url.back() != '/') url += '/';
  s.services->publicUrl = url;
  // The path part of the public URL ("http://h/api/" -> "/api/") comes before every endpoint.
  const auto scheme = url.find("://");
  const auto slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  s.prefixPath = slash == std::string::npos ? "/" : url.substr(slash);
  s.httpThread = std::thread([&s] {
    pthread_setname_np(pthread_self(), "ws-http-accept");
    s.http.listen_after_bind();
  });
  s.adminThread = std::thread([&s] { s.adminHttp.listen_after_bind(); });
  // A stop before the accept loops run would be lost (and the joins would
  // wait for ever): wait until both are running.
  for (int i = 0; i < 5000 && !(s.http.is_running() && s.adminHttp.is_running()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  s.started = true;
  return true;
}

void EconomyServer::Stop() {
  auto& s = *m_impl;
  if (!s.started) return;
  s.started = false;
  s.scheduler->Stop();
  s.http.stop();
  s.adminHttp.stop();
  if (s.httpThread.joinable()) s.httpThread.join();
  if (s.adminThread.joinable()) s.adminThread.join();
}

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
