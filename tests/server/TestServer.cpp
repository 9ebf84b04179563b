/*
 * Runs a real economy server inside the test process and talks to it over HTTP on the loopback
 * interface. A database URL goes into the JSON configuration, which is parsed and handed to the
 * server; the server is kept only once it has started, and that is what Ok() reports. The request
 * helpers use the server without checking for it, so Ok() must hold before the first request.
 * Player requests are enciphered and sent as a form, admin requests go to a second port with a
 * bearer token. A request without an answer comes back as status 0 and an empty body.
 */
#include "tests/server/TestServer.h"

#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "net/envelope/RequestEnvelope.h"
#include "server/db/PgConnection.h"

namespace wstest {

std::string BackendName(Backend b) {
  return b == Backend::Sqlite ? "sqlite" : "postgres";
}

nlohmann::ordered_json TestConfigJson() {
  // The passphrase and admin token must equal kTestPass and kTestToken in the header. Port 0 lets
  // the system pick free ports, so Port() and AdminPort() must be asked. There is no "database"
  // key; the constructor adds it.
  return nlohmann::ordered_json::parse(R"({
    "passPhrase": "TestPassPhrase1",
    "adminToken": "test-admin-token-0123456789",
    "listen": "127.0.0.1:0",
    "adminListen": "127.0.0.1:0",
    "httpThreads": 80,
    "postgresPoolSize": 3,
    "maxBodyBytes": 4096,
    "dayUtcOffsetMinutes": 480,
    "sessionTtlSeconds": 3600,
    "notices": ["first notice", "second notice"],
    "whiteDevices": ["white-device"],
    "initScore": 1000,
    "events": [
      {"targetType": 100, "targetId": 1000, "points": 0},
      {"targetType": 100, "targetId": 1003, "points": 100, "dailyLimit": 3},
      {"targetType": 100, "targetId": 1001, "points": 50}
    ],
    "video": {"dailyLimit": 2, "intervalSeconds": 30, "points": 40, "buffSeconds": 600,
              "limitTip": "no more videos today", "intervalTip": "wait a little"},
    "redpacketList": [
      {"type": 1, "amount": 10, "score": 1500, "limit": 1},
      {"type": 2, "amount": 20, "score": 2000}
    ],
    "tasks": [
      {"taskId": 52001, "preTaskId": 0, "prize": 500, "targetType": 100, "targetId": 1000, "targetCount": 1},
      {"taskId": 52002, "preTaskId": 52001, "prize": 700, "targetType": 100, "targetId": 1001, "targetCount": 2}
    ],
    "reborn": {"threshold": 5000, "gain": 250},
    "versionUpdate": {"latestVersion": "1.2", "downloadUrl": "http://example.invalid/app", "content": "new words"},
    "limitedCond": {"adpList": ["BUAds"], "oneYuanScoreLimit": 65000}
  })");
}

// Reads the first line of the URL file in the build folder. A missing file and an empty one both
// leave the text empty and set error.
std::string PostgresClusterUrl(std::string& error) {
  const std::string path = std::string(WS_BINARY_DIR) + "/pg-test/url";
  std::ifstream in(path);
  std::string url;
  std::getline(in, url);
  if (url.empty())
    error = "no PostgreSQL test cluster (" + path + " is missing; run scripts/pg-test-cluster.sh start)";
  return url;
}

std::string FreshDatabaseUrl(Backend backend, std::string& error) {
  static std::atomic<int> counter{0};
  // Process id plus counter keeps names apart between processes and calls: process 4321 gets
  // ws_t_4321_0, then ws_t_4321_1.
  const std::string name = "ws_t_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  if (backend == Backend::Sqlite) {
    // One folder per test process, removed when the process ends.
    struct ProcessFolder {
      std::filesystem::path path =
          std::filesystem::temp_directory_path() / ("ws-server-test-" + std::to_string(::getpid()));
      ~ProcessFolder() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters in a destructor
        // run at process exit.
        std::filesystem::remove_all(path, ec);
      }
    };
    static const ProcessFolder folder;
    const auto& dir = folder.path;
    std::filesystem::create_directories(dir);
    const auto file = dir / (name + ".db");
    // SQLite keeps its write-ahead log and shared memory beside the database. Leftovers under a
    // reused process id must go too, or the new database would not start empty.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    return "sqlite:" + file.string();
  }
  const std::string cluster = PostgresClusterUrl(error);
  if (cluster.empty()) return "";
  auto admin = wsserver::PgConnection::Open(cluster, error);
  if (!admin) return "";
  try {
    admin->Exec("DROP DATABASE IF EXISTS " + name);
    admin->Exec("CREATE DATABASE " + name);
  } catch (const std::exception& e) {
    error = e.what();
    return "";
  }
  const auto q = cluster.find("/postgres?");
  if (q == std::string::npos) {
    error = "unexpected cluster URL " + cluster;
    return "";
  }
  // Swaps only the database name. The 9 skips "/postgres" but keeps the question mark, so
  // ".../postgres?x=1" becomes ".../ws_t_4321_0?x=1".
  return cluster.substr(0, q) + "/" + name + cluster.substr(q + 9);
}

TestServer::TestServer(Backend backend, nlohmann::ordered_json config)
    : TestServer(FreshDatabaseUrl(backend, m_error), std::move(config)) {}

TestServer::TestServer(const std::string& databaseUrl, nlohmann::ordered_json config) {
  m_dbUrl = databaseUrl;
  if (m_dbUrl.empty()) {
    if (m_error.empty()) m_error = "no database";
    return;
  }
  config["database"] = m_dbUrl;
  auto parsed = wsserver::EconomyConfig::Parse(config.dump(), m_error);
  if (!parsed) return;
  // The server reads its time from now through this callback, so the TestServer must stay at one
  // address while the server lives. The member is atomic because the test may move it during
  // requests.
  auto server = wsserver::EconomyServer::Create(*parsed, m_error, [this] { return now.load(); });
  if (!server || !server->Start(m_error)) return;
  m_server = std::move(server);
}

TestServer::~TestServer() {
  // The clock callback points into this object, so the server is destroyed before the other
  // members.
  m_server.reset();
}

HttpReply TestServer::PostData(const std::string& path, const std::string& data) {
  // A client per call shares no connection state, so several test threads may post at once.
  httplib::Client client("127.0.0.1", m_server->Port());
  client.set_read_timeout(30);
  auto res = client.Post(path, httplib::Params{{"data", data}});
  if (!res) return {};
  return {res->status, res->body};
}

// The HTTP status is dropped here; use PostData when it matters.
std::optional<wsnet::ReplyDict> TestServer::Post(const std::string& path, const wsnet::JsonWriter& body) {
  auto data = wsnet::RequestEnvelope::Encode(body.ToString(), kTestPass);
  if (!data) return std::nullopt;
  return wsnet::ReplyDict::Parse(PostData(path, *data).body);
}

HttpReply TestServer::Get(const std::string& path) {
  httplib::Client client("127.0.0.1", m_server->Port());
  auto res = client.Get(path);
  if (!res) return {};
  return {res->status, res->body};
}

HttpReply TestServer::Admin(const std::string& method, const std::string& path, const std::string& body,
                            const std::string& token) {
  httplib::Client client("127.0.0.1", m_server->AdminPort());
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  // Any method other than "GET" is sent as a POST, and a GET ignores the body.
  auto res =
      method == "GET" ? client.Get(path, headers) : client.Post(path, headers, body, "application/json");
  if (!res) return {};
  return {res->status, res->body};
}

nlohmann::json TestServer::AdminJson(const std::string& method, const std::string& path,
                                     const std::string& body) {
  auto reply = Admin(method, path, body);
  // Parsing without exceptions turns a body that is not JSON into an empty object. It then has no
  // "httpStatus", so a caller's comparison with 200 fails.
  auto json = nlohmann::json::parse(reply.body, nullptr, false);
  if (json.is_discarded()) return nlohmann::json::object();
  json["httpStatus"] = reply.status;
  return json;
}

std::string TestServer::Login(const std::string& deviceId, wsnet::ReplyDict* out) {
  wsnet::JsonWriter w;
  w.Add("appId", kAppId).Add("deviceId", deviceId).Add("version", "1.0").Add("channel", "test");
  auto reply = Post("/login.php", w);
  if (!reply) return "";
  // The reply is handed out even when it carries no sid, so a test can look at a refused login.
  if (out) *out = *reply;
  return reply->String("sid").value_or("");
}

wsnet::JsonWriter TestServer::Common(const std::string& deviceId, const std::string& sid) {
  wsnet::JsonWriter w;
  w.Add("appId", kAppId).Add("deviceId", deviceId).Add("sid", sid);
  return w;
}

}  // namespace wstest
