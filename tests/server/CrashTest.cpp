// The server is killed with SIGKILL again and again while players send
// events; after each restart every acknowledged change must be there and
// every ledger must sum to its balance. Compiled for SQLite and PostgreSQL.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "net/envelope/RequestEnvelope.h"
#include "tests/server/ServerProcess.h"
#include "tests/server/TestServer.h"

namespace wstest {
namespace {

#ifdef WS_SERVER_TEST_PG
constexpr Backend kBackend = Backend::Postgres;
#else
constexpr Backend kBackend = Backend::Sqlite;
#endif

constexpr int kPlayers = 8;
// Number of kills. The main loop runs once more than this, and the extra pass only restarts the
// server and checks what survived the last kill.
constexpr int kRounds = 5;
// Must equal the "points" value in the test's event configuration, since the score check
// multiplies by it.
constexpr int kPoints = 10;

// The last acknowledged state of one player, written by that player's thread and kept across
// rounds. The atomics make the type impossible to move, so the vector holding it is created at
// full size and does not grow.
struct Acked {
  std::atomic<long long> msgId{0};
  std::atomic<long long> score{0};
};

std::optional<wsnet::ReplyDict> Post(httplib::Client& client, const std::string& path,
                                     const wsnet::JsonWriter& w) {
  auto data = wsnet::RequestEnvelope::Encode(w.ToString(), kTestPass);
  // A dead connection and a non-200 status both become nullopt, which the player loop takes as the
  // end of the server.
  auto res = client.Post(path, httplib::Params{{"data", *data}});
  if (!res || res->status != 200) return std::nullopt;
  return wsnet::ReplyDict::Parse(res->body);
}

// One player: log in, then send events until stopped or the server dies.
void Play(int port, int index, Acked& acked, const std::atomic<bool>& stop) {
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  client.set_read_timeout(5);
  const std::string device = "crash-" + std::to_string(index);
  wsnet::JsonWriter login;
  login.Add("appId", kAppId).Add("deviceId", device).Add("version", "1.0").Add("channel", "t");
  auto reply = Post(client, "/login.php", login);
  if (!reply || reply->String("result") != "success") return;
  const std::string sid = reply->String("sid").value_or("");
  while (!stop) {
    auto w = TestServer::Common(device, sid);
    w.Add("targetType", 100).Add("targetId", 1001).Add("targetExtra", 0).Add("finishCount", 1);
    auto r = Post(client, "/event.php", w);
    if (!r) return;  // killed
    if (r->String("result") != "success") continue;
    // Stored only after the reply has been read. A kill between the server's commit and its reply
    // leaves the database ahead of these values, which is why the checks ask for at least this
    // much and not for equality.
    acked.msgId = r->Long("msgId").value_or(0);
    acked.score = r->Long("score").value_or(0);
  }
}

nlohmann::json AdminGet(int port, const std::string& path) {
  httplib::Client client("127.0.0.1", port);
  auto res = client.Get(path, httplib::Headers{{"Authorization", std::string("Bearer ") + kTestToken}});
  if (!res) return nlohmann::json::object();
  // With exceptions switched off, a body that is not JSON gives a discarded value. Callers test
  // `contains` first, which is false for that value and for the empty object above.
  return nlohmann::json::parse(res->body, nullptr, false);
}

TEST(CrashTest, EveryAcknowledgedEventSurvivesRepeatedKills) {
  std::string error;
  // Created once, outside the loop, so that each restarted server finds the data its killed
  // predecessor left.
  const std::string dbUrl = FreshDatabaseUrl(kBackend, error);
  ASSERT_FALSE(dbUrl.empty()) << error;
  auto config = TestConfigJson();
  // Without tasks or first-login points, each ledger entry is worth 10 points, so a player at
  // msgId 7 must have a score of 70.
  config["tasks"] = nlohmann::ordered_json::array();
  config["initScore"] = 0;
  config["events"] =
      nlohmann::ordered_json::parse(R"([{"targetType": 100, "targetId": 1001, "points": 10}])");
  // The process id keeps test processes running at the same time from sharing one configuration
  // file.
  const auto configPath =
      std::filesystem::temp_directory_path() / ("ws-crash-" + std::to_string(::getpid()) + ".json");
  std::ofstream(configPath) << config.dump();

  std::vector<Acked> acked(kPlayers);
  std::mt19937 random(12345);
  long long totalAcked = 0;
  for (int round = 0; round <= kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ServerProcess server(configPath.string(), dbUrl);
    ASSERT_TRUE(server.Start(error)) << error;

    // What was acknowledged before the last kill is all there.
    auto audit = AdminGet(server.AdminPort(), "/admin/audit");
    ASSERT_TRUE(audit.contains("mismatches")) << audit.dump();
    EXPECT_TRUE(audit["mismatches"].empty()) << audit.dump();
    for (int i = 0; i < kPlayers; ++i) {
      const long long want = acked[static_cast<std::size_t>(i)].msgId;
      // Nothing was acknowledged for this player yet, so there is nothing to compare and the
      // player may not even exist.
      if (want == 0) continue;
      auto p = AdminGet(server.AdminPort(), std::string("/admin/player?appId=") + kAppId +
                                                "&deviceId=crash-" + std::to_string(i));
      ASSERT_TRUE(p.contains("msgId")) << p.dump();
      EXPECT_GE(p["msgId"].get<long long>(), want) << "player " << i;
      EXPECT_GE(p["score"].get<long long>(), acked[static_cast<std::size_t>(i)].score.load());
      EXPECT_EQ(p["score"].get<long long>(), kPoints * p["msgId"].get<long long>());
    }
    if (round == kRounds) break;

    std::atomic<bool> stop{false};
    std::vector<std::thread> players;
    for (int i = 0; i < kPlayers; ++i)
      players.emplace_back(Play, server.Port(), i, std::ref(acked[static_cast<std::size_t>(i)]),
                           std::cref(stop));
    // The delay is 200 to 499 ms. The generator has a fixed seed, so each run draws the same
    // delays.
    std::this_thread::sleep_for(std::chrono::milliseconds(200 + random() % 300));
    // The kill comes before `stop` is set, so it falls while the players are still sending.
    server.Kill();
    stop = true;
    for (auto& t : players) t.join();
    long long sum = 0;
    for (auto& a : acked) sum += a.msgId;
    // The acknowledged ids carry over from earlier rounds, so the sum has to grow. Otherwise the
    // round would have proved nothing.
    EXPECT_GT(sum, totalAcked) << "no event was acknowledged in this round";
    totalAcked = sum;
  }
  std::filesystem::remove(configPath);
}

}  // namespace
}  // namespace wstest
