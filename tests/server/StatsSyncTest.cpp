// Statistics on the account: installations' figures merged on the server
// (counts never go down, best times keep the best), replays and reordered
// uploads, two devices, a reinstall, and two server processes racing on
// one database. Compiled for SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "server/stats/StatsBook.h"
#include "tests/server/TestServer.h"

namespace wstest {
namespace {

#ifdef WS_SERVER_TEST_PG
constexpr Backend kBackend = Backend::Postgres;
#else
constexpr Backend kBackend = Backend::Sqlite;
#endif

using Json = nlohmann::json;

// One installation's figures in the upload format.
Json Figures(int words, int hints, int animalsEasy, int easyBoards, double easyTotal, double easyBest) {
  Json boards = Json::array();
  if (animalsEasy > 0)
    boards.push_back({{"category", "Animals"}, {"difficulty", "Easy"}, {"completed", animalsEasy}});
  Json times = Json::object();
  if (easyBoards > 0)
    times["Easy"] = {{"boards", easyBoards}, {"totalSeconds", easyTotal}, {"bestSeconds", easyBest}};
  return {{"version", 1}, {"wordsFound", words}, {"hintsUsed", hints}, {"boards", boards}, {"times", times}};
}

class StatsSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<TestServer>(kBackend);
    ASSERT_TRUE(server->Ok()) << BackendName(kBackend) << ": " << server->Error();
    sid = server->Login(kDevice);
    ASSERT_FALSE(sid.empty());
  }

  Json Call(TestServer& s, const std::string& path, const std::string& source,
            const std::string& stats = "") {
    auto w = TestServer::Common(kDevice, sid);
    if (!source.empty()) w.Add("source", source);
    if (!stats.empty()) w.Add("stats", stats);
    auto reply = s.Post(path, w);
    EXPECT_TRUE(reply.has_value()) << path;
    return reply ? Json::parse(reply->Dump()) : Json::object();
  }
  Json Save(const std::string& source, const Json& figures) {
    return Call(*server, "/savestats.php", source, figures.dump());
  }
  Json Account(const std::string& source = "") { return Call(*server, "/getstats.php", source); }

  static constexpr const char* kDevice = "stats-dev";
  std::unique_ptr<TestServer> server;
  std::string sid;
};

TEST_F(StatsSyncTest, TwoInstallationsAddUpAndAReinstallGetsTheAccountBack) {
  auto r = Save("phone-aaaa", Figures(30, 2, 3, 3, 300.0, 80.5));
  ASSERT_EQ(r["result"], "success") << r.dump();
  r = Save("tablet-bbbb", Figures(12, 1, 1, 1, 70.25, 70.25));
  ASSERT_EQ(r["result"], "success") << r.dump();
  // The tablet's answer: the whole account, and what the phone added.
  EXPECT_EQ(r["stats"]["wordsFound"], 42);
  EXPECT_EQ(r["others"]["wordsFound"], 30);
  EXPECT_EQ(r["others"]["hintsUsed"], 2);

  // A fresh installation has recorded nothing: everything is the others'.
  const Json fresh = Account("reinstall-cccc");
  ASSERT_EQ(fresh["result"], "success") << fresh.dump();
  for (const char* part : {"stats", "others"}) {
    SCOPED_TRACE(part);
    const Json& s = fresh[part];
    EXPECT_EQ(s["wordsFound"], 42);
    EXPECT_EQ(s["hintsUsed"], 3);
    ASSERT_EQ(s["boards"].size(), 1u);
    EXPECT_EQ(s["boards"][0]["completed"], 4);
    EXPECT_EQ(s["times"]["Easy"]["boards"], 4);
    EXPECT_DOUBLE_EQ(s["times"]["Easy"]["totalSeconds"].get<double>(), 370.25);
    EXPECT_DOUBLE_EQ(s["times"]["Easy"]["bestSeconds"].get<double>(), 70.25);
  }
  // Another account sees none of it.
  const std::string otherSid = server->Login("stats-other");
  auto w = TestServer::Common("stats-other", otherSid);
  const auto other = server->Post("/getstats.php", w);
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ(Json::parse(other->Dump())["stats"]["wordsFound"], 0);
}

TEST_F(StatsSyncTest, ReplayedAndOlderUploadsNeverLowerAFigure) {
  const Json older = Figures(10, 1, 1, 1, 100.0, 100.0);
  const Json newer = Figures(25, 1, 2, 2, 160.0, 60.0);
  ASSERT_EQ(Save("phone-aaaa", newer)["result"], "success");
  // The older upload arrives late, then the newer is sent again.
  ASSERT_EQ(Save("phone-aaaa", older)["result"], "success");
  const Json r = Save("phone-aaaa", newer);
  EXPECT_EQ(r["stats"], Json::parse(Account()["stats"].dump()));
  EXPECT_EQ(r["stats"]["wordsFound"], 25);
  EXPECT_EQ(r["stats"]["boards"][0]["completed"], 2);
  EXPECT_DOUBLE_EQ(r["stats"]["times"]["Easy"]["bestSeconds"].get<double>(), 60.0);
  EXPECT_DOUBLE_EQ(r["stats"]["times"]["Easy"]["totalSeconds"].get<double>(), 160.0);
  EXPECT_EQ(r["others"]["wordsFound"], 0);
}

TEST_F(StatsSyncTest, MalformedUploadsAreRefusedAndStoreNothing) {
  struct Case {
    const char* name;
    std::string source;
    std::string stats;
  };
  Json negative = Figures(5, 0, 0, 0, 0, 0);
  negative["wordsFound"] = -5;
  Json bestOverTotal = Figures(5, 0, 1, 1, 10.0, 50.0);
  Json bestWithoutBoard = Figures(5, 0, 0, 0, 0, 0);
  bestWithoutBoard["times"]["Hard"] = {{"boards", 0}, {"totalSeconds", 0}, {"bestSeconds", 3}};
  Json longName = Figures(5, 0, 0, 0, 0, 0);
  longName["boards"].push_back(
      {{"category", std::string(65, 'x')}, {"difficulty", "Easy"}, {"completed", 1}});
  Json tooMany = Figures(5, 0, 0, 0, 0, 0);
  for (int i = 0; i < 201; ++i)
    tooMany["boards"].push_back(
        {{"category", "c" + std::to_string(i)}, {"difficulty", "Easy"}, {"completed", 1}});
  Json oldVersion = Figures(5, 0, 0, 0, 0, 0);
  oldVersion["version"] = 7;
  const std::vector<Case> cases = {
      {"no source", "", Figures(5, 0, 0, 0, 0, 0).dump()},
      {"short source", "abc", Figures(5, 0, 0, 0, 0, 0).dump()},
      {"source with quote", "phone-aaa'; --", Figures(5, 0, 0, 0, 0, 0).dump()},
      {"not JSON", "phone-aaaa", "{words: 5"},
      {"negative count", "phone-aaaa", negative.dump()},
      {"best longer than total", "phone-aaaa", bestOverTotal.dump()},
      {"best without a board", "phone-aaaa", bestWithoutBoard.dump()},
      {"long name", "phone-aaaa", longName.dump()},
      {"other version", "phone-aaaa", oldVersion.dump()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json r = Call(*server, "/savestats.php", c.source, c.stats);
    EXPECT_EQ(r["result"], "error") << r.dump();
    EXPECT_EQ(r["status"], -2) << r.dump();
  }
  EXPECT_EQ(Account()["stats"]["wordsFound"], 0);
  // More rows than any word list has categories: refused before the database.
  std::string error;
  EXPECT_FALSE(wsserver::StatsFigures::Parse(tooMany.dump(), error).has_value());
  EXPECT_EQ(error, "too many entries");
  // Without a session nothing is answered.
  auto w = TestServer::Common(kDevice, "not-a-session");
  const auto r = server->Post("/getstats.php", w);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->Long("status"), -4);
}

TEST_F(StatsSyncTest, TwoServerProcessesRacingKeepEveryInstallationsLatestFigures) {
  TestServer other(server->DatabaseUrl(), TestConfigJson());
  ASSERT_TRUE(other.Ok()) << other.Error();
  constexpr int kSteps = 20;
  // Two devices upload growing figures, each step through both servers at
  // once, so the same installation's uploads also race each other.
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int device = 0; device < 2; ++device)
    for (TestServer* s : {server.get(), &other})
      threads.emplace_back([&, device, s] {
        const std::string source = device == 0 ? "phone-aaaa" : "tablet-bbbb";
        for (int step = 1; step <= kSteps; ++step) {
          const Json f = Figures(step * 10, step, step, step, step * 100.0, 100.0 - step);
          const Json r = Call(*s, "/savestats.php", source, f.dump());
          if (r.value("result", "") != "success") ++failures;
        }
      });
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures, 0);
  const Json s = Account()["stats"];
  EXPECT_EQ(s["wordsFound"], 2 * kSteps * 10);
  EXPECT_EQ(s["hintsUsed"], 2 * kSteps);
  EXPECT_EQ(s["boards"][0]["completed"], 2 * kSteps);
  EXPECT_EQ(s["times"]["Easy"]["boards"], 2 * kSteps);
  EXPECT_DOUBLE_EQ(s["times"]["Easy"]["totalSeconds"].get<double>(), 2 * kSteps * 100.0);
  EXPECT_DOUBLE_EQ(s["times"]["Easy"]["bestSeconds"].get<double>(), 100.0 - kSteps);
}

}  // namespace
}  // namespace wstest
