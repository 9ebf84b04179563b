// The level-prize endpoints and the red-packet events, posted as real
// enciphered requests to an economy server on loopback.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "net/envelope/RequestEnvelope.h"
#include "server/EconomyServer.h"
#include "tests/server/TestServer.h"

namespace {

using Json = nlohmann::ordered_json;

#ifdef WS_REDPACKET_TEST_PG
// The backend is fixed at compile time: a build that defines WS_REDPACKET_TEST_PG runs the server
// tests on Postgres, any other build on SQLite.
constexpr wstest::Backend kBackend = wstest::Backend::Postgres;
#else
constexpr wstest::Backend kBackend = wstest::Backend::Sqlite;
#endif
// Must equal the passPhrase in BaseConfig, or the server cannot read the envelopes that Post
// encodes.
constexpr const char* kPass = "TestPassPhrase";

// A player starts at 1000 points; type 0 offers 500 then 700 against videos of CrossBoss, type 1
// offers 2000 then 3000. The 999999 points of event 2010 are not what it pays: its amount comes
// from the type 0 prizes. Port 0 lets the system choose a free port, and intervalSeconds 0 lets
// videos follow each other at once.
Json BaseConfig() {
  return Json::parse(R"({
    "passPhrase": "TestPassPhrase", "adminToken": "test-admin-token-0123456789",
    "listen": "127.0.0.1:0", "adminListen": "127.0.0.1:0", "httpThreads": 4,
    "initScore": 1000,
    "events": [
      {"targetType": 100, "targetId": 2005, "points": 300, "dailyLimit": 5},
      {"targetType": 100, "targetId": 2007, "points": 1000, "dailyLimit": 5},
      {"targetType": 100, "targetId": 2010, "points": 999999}
    ],
    "video": {"dailyLimit": 4, "intervalSeconds": 0, "points": 0, "buffSeconds": 0},
    "tasks": [
      {"taskId": 52003, "prize": 800, "targetType": 100, "targetId": 1001, "targetCount": 10}
    ],
    "levelPrizes": {
      "minAppearInterval": 60, "maxAppearInterval": 90,
      "types": [
        {"type": 0, "dailyLimit": 3, "videoPlace": "CrossBoss",
         "prizes": [{"prizeId": 11, "level": 1, "prize": 500}, {"prizeId": 12, "level": 2, "prize": 700}]},
        {"type": 1, "prizes": [{"prizeId": 7, "level": 1, "prize": 2000}, {"prizeId": 8, "level": 2, "prize": 3000}]}
      ]
    }
  })");
}

// Runs an economy server inside the test process, on a fresh database and a clock that the test
// moves. Each test calls Start itself because the configs differ; Start ends with a login, whose
// session is kept in m_sid.
class LevelPrizeServer : public ::testing::Test {
 protected:
  void Start(const Json& config) {
    std::string error;
    Json c = config;
    c["database"] = wstest::FreshDatabaseUrl(kBackend, error);
    ASSERT_FALSE(c["database"].get<std::string>().empty()) << error;
    auto parsed = wsserver::EconomyConfig::Parse(c.dump(), error);
    ASSERT_TRUE(parsed) << error;
    // The server reads the time through m_now, so a test passes intervals and days by adding
    // seconds instead of waiting.
    m_server = wsserver::EconomyServer::Create(*parsed, error, [this] { return m_now.load(); });
    ASSERT_TRUE(m_server) << error;
    ASSERT_TRUE(m_server->Start(error)) << error;
    m_client = std::make_unique<httplib::Client>("127.0.0.1", m_server->Port());
    Json login =
        Post("/login.php", {{"appId", "app"}, {"deviceId", "device-1"}, {"version", "1.0"}, {"channel", ""}});
    ASSERT_EQ(login.value("result", ""), "success") << login.dump();
    m_sid = login["sid"].get<std::string>();
  }
  void TearDown() override {
    // Also called in the middle of a test to restart with another config, after which gtest runs
    // it once more at the end. The null check covers a Start that failed before the server
    // existed.
    m_client.reset();
    if (m_server) m_server->Stop();
    m_server.reset();
  }

  // Sends body as the enciphered form field "data" and returns the parsed reply. A request that
  // cannot be encoded or sent gives a JSON null, and a reply that is not JSON gives a discarded
  // value instead of an exception.
  Json Post(const std::string& path, const Json& body) {
    const auto data = wsnet::RequestEnvelope::Encode(body.dump(), kPass);
    if (!data) return {};
    auto res = m_client->Post(path, httplib::Params{{"data", *data}});
    if (!res) return {};
    return Json::parse(res->body, nullptr, false);
  }
  // A key in extra replaces the same key of the base fields. m_sid is read at each call, so a new
  // session takes effect with the next request.
  Json Common(Json extra = Json::object()) {
    Json body = {{"appId", "app"}, {"deviceId", "device-1"}, {"sid", m_sid}};
    for (auto& [k, v] : extra.items()) body[k] = v;
    return body;
  }
  Json Event(int id, long long extra) {
    return Post("/event.php",
                Common({{"targetType", 100}, {"targetId", id}, {"targetExtra", extra}, {"finishCount", 1}}));
  }
  Json Watch(const std::string& place) {
    return Post("/watchvideo.php",
                Common({{"videoSrc", place}, {"isClick", false}, {"adpId", "IronSource"}}));
  }
  Json PrizeData(int type) { return Post("/getlevelprizedata.php", Common({{"type", type}})); }
  Json Claim(int prizeId, int type) {
    return Post("/claimlevelprize.php", Common({{"prizeId", prizeId}, {"type", type}}));
  }
  // Takes the first positive entry of changeScoreList, so 0 means that the reply credited nothing,
  // whether it was refused or has no such list.
  static long long Gain(const Json& reply) {
    const auto& list = reply.value("changeScoreList", Json::array());
    for (const auto& v : list)
      if (v.is_number() && v.get<long long>() > 0) return v.get<long long>();
    return 0;
  }
  static std::vector<int> Available(const Json& reply) {
    std::vector<int> ids;
    for (const auto& p : reply.value("prizeList", Json::array()))
      if (p["status"] == 1) ids.push_back(p["prizeId"].get<int>());
    return ids;
  }

  // Atomic because the server's threads read it while the test adds to it. It is declared before
  // m_server and so destroyed after it, since the server's clock callback reads it.
  std::atomic<long long> m_now{1'700'000'000};
  std::unique_ptr<wsserver::EconomyServer> m_server;
  std::unique_ptr<httplib::Client> m_client;
  std::string m_sid;
};

TEST_F(LevelPrizeServer, PrizeDataListsTheTypeWithOneOnOffer) {
  Start(BaseConfig());
  Json reply = PrizeData(1);
  ASSERT_EQ(reply.value("result", ""), "success") << reply.dump();
  EXPECT_EQ(reply["minAppearInterval"], 60);
  EXPECT_EQ(reply["maxAppearInterval"], 90);
  ASSERT_EQ(reply["prizeList"].size(), 2u);
  EXPECT_EQ(reply["prizeList"][0]["type"], 1);
  EXPECT_EQ(reply["prizeList"][1]["prize"], 3000);
  EXPECT_EQ(Available(reply), std::vector<int>{7});

  // An unknown type is no error and gives an empty list, while a request without a type is refused
  // with -2 and an unknown session with -4.
  EXPECT_TRUE(PrizeData(5)["prizeList"].empty());
  EXPECT_EQ(Post("/getlevelprizedata.php", Common())["status"], -2);  // no type
  EXPECT_EQ(Post("/getlevelprizedata.php",
                 {{"appId", "app"}, {"deviceId", "d"}, {"sid", "nope"}, {"type", 0}})["status"],
            -4);
}

TEST_F(LevelPrizeServer, LevelUpRedPacketPaysTheOfferedPrizeForCountedVideosOnly) {
  Start(BaseConfig());
  // The client's number is no amount: the prize on offer is paid.
  Json first = Event(2010, 999999);
  ASSERT_EQ(first.value("result", ""), "success") << first.dump();
  EXPECT_EQ(Gain(first), 500);
  EXPECT_EQ(first["score"], 1500);

  // The client claims before it reports the video: one claim may run ahead
  // of its report, a second one may not.
  Json unbacked = Event(2010, 0);
  EXPECT_EQ(unbacked.value("result", ""), "error") << unbacked.dump();
  EXPECT_EQ(unbacked["status"], -7);
  EXPECT_FALSE(unbacked.contains("score"));
  EXPECT_EQ(Watch("CrossBoss")["action"], 0);
  // One payment stands against one counted video, so this claim again runs one ahead. The ladder
  // moves on to 700 although the clock stands still: 1500 + 700 = 2200.
  Json second = Event(2010, 0);
  EXPECT_EQ(Gain(second), 700);
  EXPECT_EQ(second["score"], 2200);
  EXPECT_EQ(Event(2010, 0)["status"], -7);
  // A video of another place backs nothing here.
  EXPECT_EQ(Watch("RandomRed")["action"], 0);
  EXPECT_EQ(Event(2010, 0)["status"], -7);
  EXPECT_EQ(Post("/updateevent.php", Common())["score"], 2200);

  // The score-change records show the level prizes as the round-completed task.
  Json records = Post("/getchangescorerecord.php", Common());
  int rounds = 0;
  for (const auto& r : records["recordList"])
    if (r["csType"] == 201 && r["extraID"] == 52010) ++rounds;
  // Five claims were posted, but only the two paid ones may leave a record.
  EXPECT_EQ(rounds, 2);
}

TEST_F(LevelPrizeServer, LevelUpRedPacketStopsAtTheDailyAllowanceAndLimit) {
  Json config = BaseConfig();
  config["video"]["dailyLimit"] = 1;
  Start(config);
  EXPECT_EQ(Watch("CrossBoss")["action"], 0);
  EXPECT_EQ(Gain(Event(2010, 0)), 500);
  EXPECT_EQ(Watch("CrossBoss")["action"], 2);  // allowance used up: not counted
  // One payment stands against one counted video. In the test above such a claim could run ahead
  // of its report, but here the video allowance of 1 is spent, so the grace no longer applies.
  Json refused = Event(2010, 0);
  EXPECT_EQ(refused.value("result", ""), "error");
  EXPECT_EQ(Post("/updateevent.php", Common())["score"], 1500);

  // The prize type's own daily limit (3) holds even with videos to spare.
  Json roomy = BaseConfig();
  roomy["video"]["dailyLimit"] = 10;
  // The first server is stopped by hand, because Start replaces m_server and m_client without
  // stopping what they hold.
  TearDown();
  Start(roomy);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Watch("CrossBoss")["action"], 0);
    EXPECT_GT(Gain(Event(2010, 0)), 0) << i;
  }
  // A fourth video is counted before the fourth claim, so that the refusal comes from the type's
  // dailyLimit of 3 and not from a missing report.
  EXPECT_EQ(Watch("CrossBoss")["action"], 0);
  EXPECT_EQ(Event(2010, 0)["status"], -7);
  EXPECT_TRUE(Available(PrizeData(0)).empty());
}

TEST_F(LevelPrizeServer, ClaimPaysOnlyThePrizeOnOfferAfterTheInterval) {
  Start(BaseConfig());
  EXPECT_EQ(Claim(8, 1)["status"], -7) << "not the prize on offer";
  Json paid = Claim(7, 1);
  ASSERT_EQ(paid.value("result", ""), "success") << paid.dump();
  EXPECT_EQ(Gain(paid), 2000);
  EXPECT_EQ(paid["score"], 3000);
  EXPECT_TRUE(Available(paid).empty()) << "the next one appears after the interval";
  EXPECT_EQ(Claim(8, 1)["status"], -7);
  // 60 s is the minAppearInterval of BaseConfig; the next prize has to be there exactly at that
  // bound.
  m_now += 60;
  EXPECT_EQ(Available(PrizeData(1)), std::vector<int>{8});
  EXPECT_EQ(Gain(Claim(8, 1)), 3000);
  m_now += 60;
  EXPECT_EQ(Available(PrizeData(1)), std::vector<int>{7}) << "the ladder starts again";
  EXPECT_EQ(Claim(7, 9)["status"], -7) << "unknown type";
  EXPECT_EQ(Post("/claimlevelprize.php", Common({{"type", 1}}))["status"], -2) << "no prize id";
}

TEST_F(LevelPrizeServer, RandomRedPacketPaysTheTaskPrizeOnceOrTwiceNeverTheClaimedNumber) {
  Start(BaseConfig());
  struct Case {
    const char* what;
    long long extra;
    bool watchFirst;
    bool paid;
    long long gain;
  };
  // With the task prize at 800, a claim up to 800 pays 800, and a larger one up to 1600 pays 1600
  // but needs a video. The cases share one server, so their order counts: the third uses up the
  // one payment ahead of its report, which is why the fourth is refused. Four cases pay and the
  // coupon is accepted too, so with event 2005 limited to 5 a day, one more accepted case may meet
  // that limit.
  const Case cases[] = {
      {"x1 below the prize pays the prize", 560, false, true, 800},
      {"x1 at the prize", 800, false, true, 800},
      {"x2 ahead of its report (grace)", 1600, false, true, 1600},
      {"x2 without a counted video", 1200, false, false, 0},
      {"x2 after a counted video", 1120, true, true, 1600},
      {"more than twice the prize", 1601, true, false, 0},
      {"nothing claimed", 0, false, false, 0},
      {"a coupon credits no points", -1, false, true, 0},
      {"not a coupon count", -3, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.watchFirst) {
      ASSERT_EQ(Watch("4XRandomRed")["action"], 0);
    }
    // The score is read from the server before and after the event, so the check does not rest on
    // what the event's own reply claims.
    Json before = Post("/updateevent.php", Common());
    Json reply = Event(2005, c.extra);
    EXPECT_EQ(reply.value("result", "") == "success", c.paid) << reply.dump();
    EXPECT_EQ(Gain(reply), c.gain);
    Json after = Post("/updateevent.php", Common());
    EXPECT_EQ(after["score"].get<long long>() - before["score"].get<long long>(), c.gain);
  }
}

TEST_F(LevelPrizeServer, RandomRedPacketNeedsItsTaskOpenAndKeepsItsDailyLimit) {
  Json config = BaseConfig();
  config["tasks"] = Json::array();
  Start(config);
  EXPECT_EQ(Event(2005, 500)["status"], -7) << "no task, no prize to draw from";

  TearDown();
  Start(BaseConfig());
  // 800 is the task prize itself and needs no video, so the sixth event is refused for the
  // dailyLimit of 5 and not for a missing report.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Gain(Event(2005, 800)), 800) << i;
  EXPECT_EQ(Event(2005, 800)["status"], -7);
}

TEST_F(LevelPrizeServer, OneYuanEventNeedsItsVideo) {
  Start(BaseConfig());
  EXPECT_EQ(Gain(Event(2007, 0)), 1000);  // its report is on the way
  EXPECT_EQ(Event(2007, 0)["status"], -7);
  EXPECT_EQ(Watch("yiyuan")["action"], 0);
  EXPECT_EQ(Watch("yiyuan")["action"], 0);
  EXPECT_EQ(Gain(Event(2007, 0)), 1000);
}

// The one-yuan task (two reports of event 2007) grants vouchers of type 10.
Json VoucherConfig(int vouchers) {
  Json c = BaseConfig();
  // Appended last, so that a test finds this task at taskList.back(). Its prize of 0 adds no
  // points of its own to the scores the tests compare.
  c["tasks"].push_back(
      {{"taskId", 52005}, {"prize", 0}, {"targetType", 100}, {"targetId", 2007}, {"targetCount", 2}});
  c["oneYuan"] = {{"videoPlace", "yiyuan"},
                  {"taskId", 52005},
                  {"vouchers", vouchers},
                  {"voucherMinPoints", 10000},
                  {"voucherMaxPoints", 20000}};
  return c;
}

class VoucherServer : public LevelPrizeServer {
 protected:
  // One counted one-yuan red packet: its video, then its event.
  Json OneYuan() {
    (void)Watch("yiyuan");
    return Event(2007, 0);
  }
  Json Exchange() { return Post("/exchangevoucher.php", Common()); }
  // Gives 0 both for a count of zero and for a reply without the list, so a test that needs the
  // difference checks contains("redpacketList") itself.
  static long long Vouchers(const Json& reply) {
    for (const auto& t : reply.value("redpacketList", Json::array()))
      if (t["type"] == 10) return t["count"].get<long long>();
    return 0;
  }
  // Returns the whole reply and leaves m_sid as it is; Relogin is the one that adopts the new
  // session.
  Json Login() {
    return Post("/login.php",
                {{"appId", "app"}, {"deviceId", "device-1"}, {"version", "1.0"}, {"channel", ""}});
  }
  void Relogin() { m_sid = Login()["sid"].get<std::string>(); }
};

TEST_F(VoucherServer, CompletedOneYuanTaskGrantsTheConfiguredVouchersOnceADay) {
  Start(VoucherConfig(2));
  const Json first = OneYuan();
  EXPECT_FALSE(first.contains("redpacketList")) << "granted before the task is complete";
  const Json done = OneYuan();
  ASSERT_EQ(done.value("result", ""), "success") << done.dump();
  EXPECT_EQ(Vouchers(done), 2);
  ASSERT_TRUE(done.contains("taskList")) << "the client refreshes the one-yuan view on the task list";
  EXPECT_EQ(done["taskList"].back()["status"], 1);
  // More reports the same day find the task complete and grant nothing.
  EXPECT_FALSE(OneYuan().contains("redpacketList"));
  EXPECT_EQ(Vouchers(Login()), 2) << "the vouchers live on the server";

  // 86400 s is a full day, so the date changes whatever time of day the clock started at. The two
  // vouchers already held are kept: 2 + 2 = 4.
  m_now += 86400;  // a new day opens the task again
  Relogin();
  (void)OneYuan();
  EXPECT_EQ(Vouchers(OneYuan()), 4);
}

TEST_F(VoucherServer, ExchangeSpendsOneVoucherForTheServersPoints) {
  Start(VoucherConfig(2));
  (void)OneYuan();
  const long long before = OneYuan()["score"].get<long long>();

  Json reply = Exchange();
  ASSERT_EQ(reply.value("result", ""), "success") << reply.dump();
  // The amount differs from one exchange to the next, so it is taken from the reply and checked
  // against the configured range and the score.
  const long long gain = Gain(reply);
  EXPECT_GE(gain, 10000);
  EXPECT_LE(gain, 20000);
  EXPECT_EQ(reply["score"], before + gain);
  EXPECT_EQ(Vouchers(reply), 1);

  const long long score = reply["score"].get<long long>();
  reply = Exchange();
  ASSERT_EQ(reply.value("result", ""), "success") << reply.dump();
  EXPECT_EQ(reply["score"], score + Gain(reply));
  EXPECT_EQ(Vouchers(reply), 0);

  const Json refused = Exchange();
  EXPECT_EQ(refused["status"], -7) << refused.dump();
  const Json login = Login();
  EXPECT_EQ(login["score"], reply["score"]) << "a refused exchange paid something";
  EXPECT_EQ(Vouchers(login), 0);

  m_sid = login["sid"].get<std::string>();
  const Json records = Post("/getchangescorerecord.php", Common());
  ASSERT_FALSE(records.value("recordList", Json::array()).empty()) << records.dump();
  // The newest record comes first. It belongs to the second exchange, whose reply is still in
  // reply because the refused one went into a variable of its own.
  EXPECT_EQ(records["recordList"][0]["csType"], 302);
  EXPECT_EQ(records["recordList"][0]["score"], Gain(reply));
}

TEST_F(VoucherServer, ConcurrentExchangesSpendTheOneVoucherOnce) {
  Start(VoucherConfig(1));
  (void)OneYuan();
  const long long before = OneYuan()["score"].get<long long>();

  constexpr int kRacers = 6;
  // Sized before the threads start: each thread writes only its own slot, so no lock is needed and
  // no growth can move the slots.
  std::vector<Json> replies(kRacers);
  std::vector<std::thread> racers;
  // Encoded and checked before any thread exists, because an ASSERT that returned with unjoined
  // threads would end the process in std::terminate.
  const auto data = wsnet::RequestEnvelope::Encode(Common().dump(), kPass);
  ASSERT_TRUE(data);
  for (int i = 0; i < kRacers; ++i)
    racers.emplace_back([&, i] {
      httplib::Client client("127.0.0.1", m_server->Port());
      if (auto res = client.Post("/exchangevoucher.php", httplib::Params{{"data", *data}}))
        replies[i] = Json::parse(res->body, nullptr, false);
    });
  // All threads must be done before replies is read, and before the locals they hold by reference
  // go out of scope.
  for (auto& t : racers) t.join();

  int paid = 0;
  long long gain = 0;
  for (const auto& r : replies) {
    if (r.value("result", "") != "success") continue;
    ++paid;
    gain = Gain(r);
  }
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Login()["score"], before + gain);
}

TEST(RedPacketRulesConfig, MalformedSectionsAreRefused) {
  struct Case {
    const char* what;
    const char* section;
  };
  // Each section is only a key with its value, and the loop below sets it into an object of its
  // own. The last case gives a cash tier the type 10 that Vouchers() looks for.
  const Case cases[] = {
      {"not an object", R"("levelPrizes": 3)"},
      {"reversed intervals", R"("levelPrizes": {"minAppearInterval": 90, "maxAppearInterval": 60})"},
      {"a type without prizes", R"("levelPrizes": {"types": [{"type": 0, "prizes": []}]})"},
      {"a prize of no points",
       R"("levelPrizes": {"types": [{"type": 0, "prizes": [{"prizeId": 1, "prize": 0}]}]})"},
      {"a repeated prize id",
       R"("levelPrizes": {"types": [{"type": 0, "prizes": [{"prizeId": 1, "prize": 5}, {"prizeId": 1, "prize": 6}]}]})"},
      {"a repeated type",
       R"("levelPrizes": {"types": [{"type": 0, "prizes": [{"prizeId": 1, "prize": 5}]}, {"type": 0, "prizes": [{"prizeId": 2, "prize": 5}]}]})"},
      {"a text where a number goes",
       R"("levelPrizes": {"types": [{"type": "zero", "prizes": [{"prizeId": 1, "prize": 5}]}]})"},
      {"random red packet not an object", R"("randomRedpack": [])"},
      {"negative vouchers", R"("oneYuan": {"vouchers": -1})"},
      {"reversed voucher points", R"("oneYuan": {"voucherMinPoints": 500, "voucherMaxPoints": 100})"},
      {"a voucher of no points", R"("oneYuan": {"voucherMinPoints": 0, "voucherMaxPoints": 0})"},
      {"a cash tier that takes the voucher's type",
       R"("redpacketList": [{"type": 10, "amount": 1, "score": 10000}])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text =
        std::string(R"({"passPhrase": "p", "adminToken": "test-admin-token-0123456789", )") + c.section + "}";
    std::string error;
    EXPECT_FALSE(wsserver::EconomyConfig::Parse(text, error));
    // A refusal must also give a reason; an empty error would leave the operator without one.
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
