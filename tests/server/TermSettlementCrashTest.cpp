// The server is killed with SIGKILL after a quiz term's draw and after a
// lottery term's last number, before its scheduler has settled them; the
// next start (two processes at once on the one database) settles each term
// once, and starts after that pay nothing again. Runs the real executable on the system clock with terms of
// six seconds. Compiled for SQLite and PostgreSQL.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "net/envelope/RequestEnvelope.h"
#include "server/db/Database.h"
#include "tests/server/ServerProcess.h"
#include "tests/server/TestServer.h"

namespace wstest {
namespace {

#ifdef WS_SERVER_TEST_PG
constexpr Backend kBackend = Backend::Postgres;
#else
constexpr Backend kBackend = Backend::Sqlite;
#endif

constexpr int kPeriod = 6;  // seconds per quiz term; the last two are closed
constexpr int kBreak = 2;

std::optional<wsnet::ReplyDict> Post(int port, const std::string& path, const wsnet::JsonWriter& w) {
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(5);
  auto data = wsnet::RequestEnvelope::Encode(w.ToString(), kTestPass);
  auto res = client.Post(path, httplib::Params{{"data", *data}});
  if (!res || res->status != 200) return std::nullopt;
  return wsnet::ReplyDict::Parse(res->body);
}

std::string Login(int port, const std::string& device) {
  wsnet::JsonWriter login;
  login.Add("appId", kAppId).Add("deviceId", device).Add("version", "1.0").Add("channel", "t");
  auto reply = Post(port, "/login.php", login);
  return reply ? reply->String("sid").value_or("") : "";
}

// Seconds into the current quiz term (the server's zone is UTC+8).
int Phase() {
  return static_cast<int>((std::time(nullptr) + 8 * 3600) % kPeriod);
}

struct Counts {
  std::int64_t quiz = -1, raid = -1, prizes = -1;
};

Counts Count(const std::string& url) {
  std::string error;
  auto db = wsserver::Database::Open(url, 1, error);
  Counts c;
  if (!db) return ADD_FAILURE() << error, c;
  db->Read("count", [&](wsserver::DbConnection& conn) {
    c.quiz = conn.Query("SELECT COUNT(*) FROM quiz_settlements")[0][0].Int();
    c.raid = conn.Query("SELECT COUNT(*) FROM raid_settlements")[0][0].Int();
    c.prizes = conn.Query("SELECT COUNT(*) FROM ledger WHERE kind IN ('quizprize', 'raidprize')")[0][0].Int();
    return true;
  });
  return c;
}

nlohmann::json AdminGet(int port, const std::string& path) {
  httplib::Client client("127.0.0.1", port);
  auto res = client.Get(path, httplib::Headers{{"Authorization", std::string("Bearer ") + kTestToken}});
  if (!res) return nlohmann::json::object();
  return nlohmann::json::parse(res->body, nullptr, false);
}

TEST(TermSettlementCrashTest, TermsDueAtTheKillSettleOnceWhenTwoProcessesStartOnTheDatabase) {
  std::string error;
  const std::string dbUrl = FreshDatabaseUrl(kBackend, error);
  ASSERT_FALSE(dbUrl.empty()) << error;
  auto config = TestConfigJson();
  config["quiz"] = {{"periodSeconds", kPeriod},
                    {"breakSeconds", kBreak},
                    {"cost", 100},
                    {"basePrize", 1000},
                    {"poolPercent", 0}};
  config["raiders"] = {{"numberLimit", 3}, {"countLimit", 3}, {"prize", 700}, {"dailyTickets", 3}};
  // Only the start-up round settles: the kill always comes before the settlement.
  config["scheduler"] = {{"intervalMs", 3600000}};
  const auto configPath =
      std::filesystem::temp_directory_path() / ("ws-term-crash-" + std::to_string(::getpid()) + ".json");
  std::ofstream(configPath) << config.dump();

  {
    ServerProcess server(configPath.string(), dbUrl);
    ASSERT_TRUE(server.Start(error)) << error;
    const std::string a = Login(server.Port(), "crash-a"), b = Login(server.Port(), "crash-b");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    // Submit early in a term, so both numbers land in the same one.
    while (Phase() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    auto submit = [&](const std::string& device, const std::string& sid, int number) {
      auto w = TestServer::Common(device, sid);
      w.Add("number", number);
      auto r = Post(server.Port(), "/submitnumber.php", w);
      return r ? r->String("result").value_or("") : "";
    };
    ASSERT_EQ(submit("crash-a", a, 1000), "success");
    ASSERT_EQ(submit("crash-b", b, 3000), "success");
    auto raid = [&](const std::string& device, const std::string& sid, int count) {
      auto w = TestServer::Common(device, sid);
      w.Add("count", count);
      auto r = Post(server.Port(), "/exchangecatchnumber.php", w);
      return r ? r->String("result").value_or("") : "";
    };
    ASSERT_EQ(raid("crash-a", a, 2), "success");
    ASSERT_EQ(raid("crash-b", b, 1), "success");  // the last number closes the lottery term
    // Past the quiz term's draw, then the kill.
    while (Phase() < kPeriod - kBreak) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    server.Kill();
  }
  const Counts before = Count(dbUrl);
  EXPECT_EQ(before.quiz, 0);
  EXPECT_EQ(before.raid, 0);

  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    // The first time two processes come up at once on the database and both
    // settle at start-up; then one alone, which finds nothing left to do.
    ServerProcess server(configPath.string(), dbUrl);
    ServerProcess twin(configPath.string(), dbUrl);
    std::string twinError;
    std::thread twinStart;
    if (start == 0) twinStart = std::thread([&] { EXPECT_TRUE(twin.Start(twinError)) << twinError; });
    ASSERT_TRUE(server.Start(error)) << error;
    if (twinStart.joinable()) twinStart.join();
    const Counts after = Count(dbUrl);
    EXPECT_EQ(after.quiz, 1);
    EXPECT_EQ(after.raid, 1);
    EXPECT_EQ(after.prizes, 2);
    // 1000 and 3000 are equally near their average: the first one wins the pool of 1000.
    auto pa =
        AdminGet(server.AdminPort(), std::string("/admin/player?appId=") + kAppId + "&deviceId=crash-a");
    auto pb =
        AdminGet(server.AdminPort(), std::string("/admin/player?appId=") + kAppId + "&deviceId=crash-b");
    const std::int64_t lotteryA = pa.value("score", 0) - (1000 - 100 + 1000);
    const std::int64_t lotteryB = pb.value("score", 0) - (1000 - 100);
    // Exactly one of the two holds the lottery's winning number.
    EXPECT_EQ(lotteryA + lotteryB, 700) << pa.dump() << pb.dump();
    EXPECT_TRUE(lotteryA == 0 || lotteryB == 0);
    auto audit = AdminGet(server.AdminPort(), "/admin/audit");
    EXPECT_TRUE(audit.contains("mismatches") && audit["mismatches"].empty()) << audit.dump();
    server.Kill();
    twin.Kill();
  }
  std::filesystem::remove(configPath);
}

}  // namespace
}  // namespace wstest
