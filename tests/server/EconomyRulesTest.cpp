// Rules that hold across endpoints: video tasks need counted videos, a
// refund is not an earning, request limits, verified videos, the switches
// with their table gone, form bodies up to the configured size, the heap kept.
#include <gtest/gtest.h>
#include <httplib.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "core/Log.h"
#include "net/envelope/RequestEnvelope.h"
#include "server/db/Database.h"
#include "server/endpoints/VideoCallback.h"
#include "tests/server/TestServer.h"

namespace wstest {
namespace {

using Json = nlohmann::ordered_json;
using wsserver::VideoCallback;
// Callback signs with this key and the video tests put it in the server configuration; both sides
// must match for a callback to pass.
constexpr const char* kCallbackKey = "callback-key-0123456789";

// Each test calls Start with its own configuration before using another helper, because the server
// pointer is null until then. The helpers act for the one device "dev".
class EconomyRulesTest : public ::testing::Test {
 protected:
  // A second call in one test replaces the earlier server. A failed ASSERT here leaves only this
  // helper, not the test that called it.
  void Start(Json config) {
    server = std::make_unique<TestServer>(Backend::Sqlite, std::move(config));
    ASSERT_TRUE(server->Ok()) << server->Error();
  }
  // A missing reply is recorded as a failure and becomes an empty dictionary, so the caller's
  // comparison fails without dereferencing nothing.
  wsnet::ReplyDict Post(const std::string& path, const wsnet::JsonWriter& w) {
    auto reply = server->Post(path, w);
    EXPECT_TRUE(reply) << path;
    return reply.value_or(wsnet::ReplyDict{});
  }
  wsnet::ReplyDict Event(const std::string& sid, int type, int id) {
    auto w = TestServer::Common("dev", sid);
    w.Add("targetType", type).Add("targetId", id).Add("targetExtra", 0).Add("finishCount", 1);
    return Post("/event.php", w);
  }
  wsnet::ReplyDict Watch(const std::string& sid) {
    auto w = TestServer::Common("dev", sid);
    w.Add("videoSrc", "Task").Add("isClick", false).Add("adpId", "");
    return Post("/watchvideo.php", w);
  }
  nlohmann::json Player() {
    return server->AdminJson("GET", std::string("/admin/player?appId=") + kAppId + "&deviceId=dev");
  }
  // Returns a null value when task 52002 is not listed; indexing that yields null again, so the
  // caller's comparison fails instead of throwing.
  nlohmann::json VideoTask(const std::string& sid) {
    auto tasks = Post("/updateevent.php", TestServer::Common("dev", sid));
    const auto list = nlohmann::json::parse(tasks.Dump());
    for (const auto& t : list["taskList"])
      if (t["taskId"] == 52002) return t;
    return {};
  }
  // The parameters are taken by value, so adding the signature leaves the caller's set alone. With
  // sign false, a "sign" entry already present is sent as it is. Values go into the query
  // unescaped and must therefore be URL-safe.
  HttpReply Callback(VideoCallback::Params params, bool sign = true) {
    // The right-hand side is evaluated first, so the signature is computed before the "sign" key
    // exists in the map.
    if (sign) params["sign"] = VideoCallback::Sign(kCallbackKey, params);
    std::string query;
    for (const auto& [k, v] : params) query += (query.empty() ? "" : "&") + k + "=" + v;
    return server->Get(std::string(VideoCallback::kPath) + "?" + query);
  }
  // The place matches the videoSrc that Watch sends, and the timestamp comes from the test
  // server's clock, so the callback is fresh unless a test changes it.
  VideoCallback::Params CallbackFor(const std::string& transId) {
    return {{"app_id", kAppId},
            {"user_id", "dev"},
            {"place", "Task"},
            {"trans_id", transId},
            {"timestamp", std::to_string(server->now.load())}};
  }

  std::unique_ptr<TestServer> server;
};

TEST_F(EconomyRulesTest, TheVideoTaskCountsOnlyVideosTheServerCounted) {
  auto c = TestConfigJson();
  // With 0 points per video, any change in the score below comes from the task prize alone.
  c["video"] = Json::parse(R"({"dailyLimit": 10, "intervalSeconds": 30, "points": 0})");
  c["tasks"] = Json::parse(
      R"([{"taskId": 52002, "prize": 1000, "targetType": 101, "targetId": 1000, "targetCount": 5}])");
  Start(c);
  const auto sid = server->Login("dev");
  // Reports without a watched video are still answered with success, but move neither the task's
  // progress nor the score.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Event(sid, 101, 1000).String("result"), "success");
  EXPECT_EQ(VideoTask(sid)["target"][0]["targetFinishCount"], 0);
  EXPECT_EQ(Player()["score"], 1000);

  for (int i = 0; i < 5; ++i) {
    // 31 seconds exceed the 30-second interval, so the next video is not refused for coming too
    // early.
    server->Advance(31);
    EXPECT_EQ(Watch(sid).String("result"), "success");
    (void)Event(sid, 101, 1000);
    (void)Event(sid, 101, 1000);  // a second report of the same video counts nothing
    EXPECT_EQ(VideoTask(sid)["target"][0]["targetFinishCount"], i + 1);
  }
  EXPECT_EQ(VideoTask(sid)["status"], 1);
  // The fifth video completes the task and the prize is paid once: 1000 + 1000 = 2000, despite ten
  // reports in the loop.
  EXPECT_EQ(Player()["score"], 2000);
}

TEST_F(EconomyRulesTest, ARefundedWithdrawalDoesNotCountAsEarnedForTheRebirth) {
  auto c = TestConfigJson();
  // The player starts 1000 short of the rebirth threshold of 4000.
  c["initScore"] = 3000;
  c["reborn"] = Json::parse(R"({"threshold": 4000, "gain": 250})");
  Start(c);
  const auto sid = server->Login("dev");
  auto redeem = TestServer::Common("dev", sid);
  redeem.Add("type", 2).Add("openId", "me@example.com").Add("unionId", "").Add("way", 4);
  ASSERT_EQ(Post("/redeem.php", redeem).Int("retCode"), 0);
  // An empty list makes at(0) throw, which fails the test before a wrong id is rejected.
  const auto id = server->AdminJson("GET", "/admin/withdrawals")["withdrawals"].at(0)["id"].get<long long>();
  ASSERT_EQ(server->Admin("POST", "/admin/withdrawals/reject?id=" + std::to_string(id)).status, 200);
  // The refund is back in the balance, so the refusal that follows concerns what counts as earned,
  // not a missing refund.
  EXPECT_EQ(Player()["score"], 3000);

  // Refused while only the starting 3000 counts. The 20 events then add 20 x 50 = 1000, which
  // reaches 4000 exactly, and the same request succeeds.
  EXPECT_EQ(Post("/rebornscore.php", TestServer::Common("dev", sid)).Int("status"), -7);
  for (int i = 0; i < 20; ++i) (void)Event(sid, 100, 1001);  // 20 x 50 earned
  EXPECT_EQ(Post("/rebornscore.php", TestServer::Common("dev", sid)).String("result"), "success");
}

TEST_F(EconomyRulesTest, LoginAndPayingRequestsAreLimitedPerDeviceAndPerAddress) {
  auto c = TestConfigJson();
  c["rateLimits"] = Json::parse(R"({"windowSeconds": 60, "loginPerDevice": 3, "payingPerAddress": 5})");
  Start(c);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(server->Login("dev").empty()) << i;
  wsnet::ReplyDict refused;
  // Login returns an empty session id on refusal and hands the reply over through its second
  // argument.
  EXPECT_TRUE(server->Login("dev", &refused).empty());
  EXPECT_EQ(refused.Int("status"), -7);
  EXPECT_FALSE(server->Login("other-device").empty());  // another device has its own count
  // A whole window passes, so the three logins of "dev" no longer count against it.
  server->Advance(60);
  const auto sid = server->Login("dev");
  ASSERT_FALSE(sid.empty());

  // All five succeed although a login came just before, so logins do not use up the paying limit.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Event(sid, 100, 1001).String("result"), "success") << i;
  const auto over = Event(sid, 100, 1001);
  EXPECT_EQ(over.Int("status"), -7);
  EXPECT_EQ(Player()["score"], 1000 + 5 * 50);  // the refused report paid nothing
  // Reading is not limited.
  EXPECT_EQ(Post("/updateevent.php", TestServer::Common("dev", sid)).String("result"), "success");
}

TEST_F(EconomyRulesTest, BehindATrustedProxyTheForwardedAddressIsTheOneLimited) {
  for (const bool trusted : {true, false}) {
    SCOPED_TRACE(trusted ? "trusted proxy" : "untrusted peer");
    auto c = TestConfigJson();
    // Every login below uses a new device id, which leaves the address as the only thing that can
    // reach a limit.
    c["rateLimits"] = Json::parse(R"({"loginPerDevice": 0, "loginPerAddress": 2})");
    c["trustedProxies"] = trusted ? Json::array({"127.0.0.1"}) : Json::array();
    Start(c);
    int device = 0;
    // Uses its own HTTP client because the request needs an X-Forwarded-For header. Success is
    // read from the session id in the body; no response counts as refused.
    const auto login = [&](const std::string& forwardedFor) {
      wsnet::JsonWriter w;
      w.Add("appId", kAppId).Add("deviceId", "d" + std::to_string(device++)).Add("version", "1.0").Add("channel", "");
      httplib::Client client("127.0.0.1", server->Port());
      auto res = client.Post("/login.php", httplib::Headers{{"X-Forwarded-For", forwardedFor}},
                             httplib::Params{{"data", *wsnet::RequestEnvelope::Encode(w.ToString(), kTestPass)}});
      return res && res->body.find("\"sid\"") != std::string::npos;
    };
    // With the proxy trusted, the first two logins both count for the last address in the header
    // and use up its limit of 2. Untrusted, they count for the connecting peer.
    EXPECT_TRUE(login("10.0.0.1"));
    EXPECT_TRUE(login("203.0.113.9, 10.0.0.1"));  // the proxy appends the address it saw last
    // A third login from 10.0.0.1 is over its limit; another address has its own count, unless
    // the header is not believed and every login comes from the one peer.
    EXPECT_FALSE(login("10.0.0.1"));
    EXPECT_EQ(login("10.0.0.2"), trusted);
  }
}

TEST_F(EconomyRulesTest, AVideoCountsOnlyOnceItsSignedCallbackHasArrived) {
  auto c = TestConfigJson();
  c["video"] = Json::parse(R"({"dailyLimit": 10, "intervalSeconds": 0, "points": 40})");
  // A callback may be at most 300 seconds old; the "too old" case below uses 301.
  c["videoCallback"] = {{"key", kCallbackKey}, {"required", true}, {"maxAgeSeconds", 300}};
  Start(c);
  const auto sid = server->Login("dev");
  EXPECT_EQ(Watch(sid).Int("status"), -7);

  // The change runs before Callback. Cases that sign for themselves set sign to false, otherwise
  // Callback would overwrite their signature with a valid one.
  struct Case {
    const char* name;
    std::function<void(VideoCallback::Params&)> change;
    bool sign;
    int status;
  };
  const std::vector<Case> bad = {
      {"unsigned", [](auto&) {}, false, 400},
      {"signed with another key", [](auto& p) { p["sign"] = VideoCallback::Sign("another-key-0123456", p); },
       false, 403},
      {"changed after signing", [](auto& p) { p["sign"] = VideoCallback::Sign(kCallbackKey, p); p["user_id"] = "x"; },
       false, 403},
      {"too old", [&](auto& p) { p["timestamp"] = std::to_string(server->now - 301); }, true, 403},
      {"unknown player", [](auto& p) { p["user_id"] = "nobody"; }, true, 400},
  };
  for (const auto& k : bad) {
    SCOPED_TRACE(k.name);
    auto p = CallbackFor(std::string("t-") + k.name[0]);
    k.change(p);
    EXPECT_EQ(Callback(p, k.sign).status, k.status);
  }
  // None of the refused callbacks left a video that could be claimed.
  EXPECT_EQ(Watch(sid).Int("status"), -7);

  // The network retries a delivered callback: it is stored once.
  EXPECT_EQ(Callback(CallbackFor("t-1")).status, 200);
  EXPECT_EQ(Callback(CallbackFor("t-1")).status, 200);
  EXPECT_EQ(Watch(sid).String("result"), "success");
  // The single stored callback is used up. The interval of 0 and the daily limit of 10 cannot
  // cause this refusal, so the score ends at 1000 + 40.
  EXPECT_EQ(Watch(sid).Int("status"), -7);
  EXPECT_EQ(Player()["score"], 1040);
}

TEST_F(EconomyRulesTest, TheStandInAdNetworkDeliversSignedCallbacks) {
  auto c = TestConfigJson();
  c["video"] = Json::parse(R"({"dailyLimit": 10, "intervalSeconds": 0, "points": 40})");
  c["videoCallback"] = {{"key", kCallbackKey}, {"required", true}};
  Start(c);
  const auto sid = server->Login("dev");
  const std::string tool = std::string(WS_BINARY_DIR) + "/bin/ad-network-standin";
  // The tool gets the test server's time, because timestamps are judged by that clock. The shell
  // that std::system starts handles the variable assignment and the redirection.
  const std::string command = "WS_ECONOMY_AD_CALLBACK_KEY=" + std::string(kCallbackKey) + " " + tool +
                              " --callback http://127.0.0.1:" + std::to_string(server->Port()) +
                              VideoCallback::kPath + " --app " + kAppId + " --user dev --place Task --count 2" +
                              " --time " + std::to_string(server->now.load()) + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // Two callbacks were delivered, so two watches succeed and the third is refused.
  EXPECT_EQ(Watch(sid).String("result"), "success");
  EXPECT_EQ(Watch(sid).String("result"), "success");
  EXPECT_EQ(Watch(sid).Int("status"), -7);
}

TEST_F(EconomyRulesTest, SwitchesThatCannotBeReadAreTriedOncePerSecondAndLoggedOnce) {
  Start(TestConfigJson());
  const auto sid = server->Login("dev");
  std::string error;
  {
    // A second connection to the server's own database drops the table while the server runs; the
    // block closes it before the requests start.
    auto db = wsserver::Database::Open(server->DatabaseUrl(), 1, error);
    ASSERT_TRUE(db) << error;
    ASSERT_EQ(db->Run("x", [](wsserver::DbConnection& c) { c.Exec("DROP TABLE settings"); return true; }),
              wsserver::JobOutcome::Committed);
  }
  wslog::Capture capture;
  // Moves to a new second, so switches read during the login are not simply reused.
  server->Advance(1);
  // 90 requests spread over three seconds must leave a single log line.
  for (int second = 0; second < 3; ++second) {
    for (int i = 0; i < 30; ++i) (void)Post("/updateevent.php", TestServer::Common("dev", sid));
    server->Advance(1);
  }
  int lines = 0;
  for (const auto& line : capture.Lines()) lines += line.find("[Switches]") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(EconomyRulesTest, FormBodiesUpToTheConfiguredSizeAreAccepted) {
  auto c = TestConfigJson();
  c["maxBodyBytes"] = 65536;
  Start(c);
  wsnet::JsonWriter w;
  w.Add("appId", kAppId).Add("deviceId", "dev").Add("version", "1.0").Add("channel", "test");
  const auto data = wsnet::RequestEnvelope::Encode(w.ToString(), kTestPass);
  ASSERT_TRUE(data);
  httplib::Client client("127.0.0.1", server->Port());
  // The padding exceeds cpp-httplib's default limit of 8192 bytes for form bodies but stays below
  // the configured 65536. It precedes the data field, so the whole body has to be read.
  const std::string form = "pad=" + std::string(20000, 'x') + "&data=" + *data;
  auto res = client.Post("/login.php", form, "application/x-www-form-urlencoded");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_NE(res->body.find("\"sid\""), std::string::npos) << res->body;
  auto tooBig = client.Post("/login.php", "pad=" + std::string(70000, 'x'), "application/x-www-form-urlencoded");
  ASSERT_TRUE(tooBig);
  EXPECT_EQ(tooBig->status, 413);
}

// The sanitizers bring allocators of their own (GCC and clang name them differently).
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define WS_OWN_ALLOCATOR 1
#endif
#endif
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) && !defined(WS_OWN_ALLOCATOR)
TEST_F(EconomyRulesTest, FreedHeapStaysWithTheProcessInWorkerThreads) {
  Start(TestConfigJson());  // the server tunes the allocator
  std::size_t kept = 0;
  std::thread worker([&] {
    std::vector<void*> blocks;
    // Blocks of 64 KiB lie below glibc's default mmap threshold of 128 KiB. Separately mapped
    // blocks would go back to the system when freed and prove nothing. Together they make 4 MiB.
    for (int i = 0; i < 64; ++i) blocks.push_back(std::malloc(64 * 1024));
    const auto before = mallinfo2().fordblks;
    for (void* b : blocks) std::free(b);
    kept = mallinfo2().fordblks - before;
  });
  // The join must come before kept is read, since the worker writes it.
  worker.join();
  // 4 MB freed at the top of the thread's heap: kept as free heap, not trimmed away.
  EXPECT_GE(kept, 4u * 1024 * 1024 - 64 * 1024);
}
#endif

}  // namespace
}  // namespace wstest
