// End to end, both programs real and headless: a player's invitees become
// effective and its dividend dragon activates; the operator's test clock
// moves the server two days on and the game claims the gains; an invitation
// made that day opens a bonus wheel whose spin pays what the server drew.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "net/envelope/JsonWriter.h"
#include "net/envelope/ReplyDict.h"
#include "net/envelope/RequestEnvelope.h"
#include "tests/support/EconomyServerProcess.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

constexpr const char* kCanvas = "ShopCityLaunch/[Canvas]ShopCity";
constexpr const char* kCenter = "ShopCityLaunch/[Canvas]ShopCity/centerContainer";
constexpr const char* kLoginReward = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UILoginReward";
constexpr const char* kShop = "GameScene/Screens/Home/ButtonRedPacket/Panel/btnShop";
constexpr const char* kProfit = "GameScene/Screens/Home/ButtonRedPacket/Panel/btnProfit";

std::string In(const std::string& view, const std::string& rest = "") {
  return std::string(kCenter) + "/" + view + (rest.empty() ? "" : "/" + rest);
}

class ProfitE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(wstest::SourceDir() + "/etc/economy-server.dev.json");
    json config = json::parse(in);
    config["testServer"] = true;
    config["sessionTtlSeconds"] = 30 * 86400;  // the session outlives the two days the clock moves
    config["limitedCond"]["advTriggerRate"] = 0.0;
    config["limitedCond"]["advInterstitialRate"] = 0.0;
    config["invite"] = json::parse(R"({"effectiveBoards": 1, "effectiveVideos": 0,
      "boardEventType": 100, "boardEventId": 1000})");
    config["profit"] = json::parse(R"({"gainMicrosPerMinute": 10000, "sonsPerDragon": 2,
      "wheels": [{"type": 1, "sonCount": 1, "dailySpins": 1, "prizes": [
        {"prizeId": 11, "descr": "300", "cate": 3, "kind": "points", "count": 300, "weight": 1}]}],
      "tickets": [{"type": 8, "amount": 5}]})");
    m_pass = config["passPhrase"].get<std::string>();
    m_token = config["adminToken"].get<std::string>();
    std::ofstream(m_dir / "economy.json") << config.dump();
    std::string error;
    ASSERT_TRUE(m_server.Start(m_dir.Path().string(), error, m_dir / "economy.json")) << error;
    std::ifstream cin(wstest::SourceDir() + "/etc/client.dev.json");
    json client = json::parse(cin);
    m_appId = client["net"].value("appId", "com.wordsearch.dev");
    client["ads"]["standin"].update({{"outcome", "complete"},
                                     {"duration", 1.0},
                                     {"availability", "always"},
                                     {"interstitial", "never"},
                                     {"loadDelay", 0.0}});
    std::ofstream(m_dir / "client.json") << client.dump();
  }

  // A request as the game sends it, from a device of the test's own.
  std::optional<wsnet::ReplyDict> Post(const std::string& path, const wsnet::JsonWriter& body) {
    auto data = wsnet::RequestEnvelope::Encode(body.ToString(), m_pass);
    if (!data) return std::nullopt;
    httplib::Client c("127.0.0.1", m_server.Port());
    auto res = c.Post(path.c_str(), httplib::Params{{"data", *data}});
    if (!res) return std::nullopt;
    return wsnet::ReplyDict::Parse(res->body);
  }
  // A new player that binds the code and, when effective, completes a board.
  void Invitee(const std::string& device, const std::string& code, bool effective) {
    wsnet::JsonWriter login;
    login.Add("appId", m_appId).Add("deviceId", device).Add("version", "1.0").Add("channel", "test");
    const std::string sid = Post("/login.php", login).value_or(wsnet::ReplyDict()).String("sid").value_or("");
    ASSERT_FALSE(sid.empty());
    wsnet::JsonWriter bind;
    bind.Add("appId", m_appId).Add("deviceId", device).Add("sid", sid).Add("inviteCode", code);
    ASSERT_EQ(Post("/bindinvitecode.php", bind).value_or(wsnet::ReplyDict()).String("result"), "success");
    if (!effective) return;
    wsnet::JsonWriter board;
    board.Add("appId", m_appId).Add("deviceId", device).Add("sid", sid);
    board.Add("targetType", 100).Add("targetId", 1000).Add("targetExtra", 0).Add("finishCount", 1);
    ASSERT_EQ(Post("/event.php", board).value_or(wsnet::ReplyDict()).String("result"), "success");
  }
  json Admin(const std::string& method, const std::string& path) {
    httplib::Client c("127.0.0.1", m_server.AdminPort());
    httplib::Headers headers{{"Authorization", "Bearer " + m_token}};
    auto res = method == "POST" ? c.Post(path.c_str(), headers, "", "application/json")
                                : c.Get(path.c_str(), headers);
    return res ? json::parse(res->body, nullptr, false) : json();
  }

  bool Start(std::string& error) {
    m_game = std::make_unique<wstest::GameProcess>();
    if (m_game->Start({"--config", m_dir / "client.json", "--server-list", m_server.ServerListUrl(),
                       "--fixed-step-ms", "50", "--data-dir", m_data.Path().string()}))
      return true;
    error = m_game->Error();
    return false;
  }
  wstest::AutomationClient& C() { return m_game->Client(); }
  json State() { return C().State()["state"]; }
  bool Exists(const std::string& path) {
    json reply = C().Find(path);
    return reply.value("ok", false) && reply.contains("object") && !reply["object"].is_null() &&
           reply["object"].value("active", true);
  }
  std::string TextOf(const std::string& path) {
    json reply = C().Find(path);
    return reply.value("ok", false) ? reply["object"].value("text", "") : "";
  }
  bool Until(const std::function<bool()>& done, int rounds = 300) {
    for (int i = 0; i < rounds; ++i) {
      (void)C().Frames(5);
      if (done()) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  bool Click(const std::string& path) {
    json reply = C().Click(path);
    (void)C().Frames(20);
    return reply.value("ok", false) && !reply.value("hit", json()).is_null();
  }
  bool Enter() {
    if (!Until([&] { return State()["cash"].value("entry", false) && Exists(kCanvas); })) return false;
    const std::string packet = std::string(kLoginReward) + "/RedPacket";
    const std::string close = std::string(kLoginReward) + "/Panel/btnClose";
    if (Until([&] { return Exists(packet); }, 60)) {
      (void)C().Frames(30);
      if (Exists(packet)) (void)Click(packet);
      (void)Until([&] { return Exists(close) || !Exists(kLoginReward); }, 100);
      if (Exists(close)) (void)Click(close);
      (void)Until([&] { return !Exists(kLoginReward); }, 40);
    }
    if (!m_game->AnswerDailyCoins(wstest::GameProcess::DailyCoins::Collect)) return false;
    return Until([&] { return Exists(kProfit); });
  }
  std::string OwnCode() {
    if (!Click(kShop) || !Click(In("UICashWithdrawal", "Panel/btnFriends"))) return "";
    std::string code;
    (void)Until([&] {
      const std::string text = TextOf(In("UIFriendList", "Panel/labCode"));
      const auto colon = text.rfind(": ");
      code = colon == std::string::npos ? "" : text.substr(colon + 2);
      return !code.empty();
    });
    (void)Click(In("UIFriendList", "Panel/Close"));
    (void)Click(In("UICashWithdrawal", "Panel/Close"));
    return code;
  }

  wstest::TempDir m_dir{"ws-profit-e2e"};
  wstest::TempDir m_data{"ws-profit-player"};
  wstest::EconomyServerProcess m_server;
  std::unique_ptr<wstest::GameProcess> m_game;
  std::string m_pass, m_token, m_appId;
};

TEST_F(ProfitE2ETest, InviteesActivateADragonWhoseGainsOverTwoServerDaysAreClaimedAndAWheelPays) {
  std::string error;
  ASSERT_TRUE(Start(error)) << error;
  ASSERT_TRUE(Enter()) << m_game->Log();
  const std::string code = OwnCode();
  ASSERT_FALSE(code.empty()) << m_game->Log();
  Invitee("profit-kid-1", code, true);
  Invitee("profit-kid-2", code, true);

  // The overview asks for the bonus data; a complete progress makes the game claim its dragon.
  ASSERT_TRUE(Click(kProfit));
  ASSERT_TRUE(Until([&] { return Exists(In("ProfitMainView")); }));
  ASSERT_TRUE(Until([&] { return State()["profit"].value("point", 0) == 1; })) << State()["profit"].dump();
  EXPECT_TRUE(State()["profit"].value("isPointClaimed", false));

  // Two server days later the gains are claimed when the bonus data comes again.
  ASSERT_EQ(Admin("POST", "/admin/clock?shiftSeconds=172800").value("shiftSeconds", 0), 172800);
  ASSERT_TRUE(Click(In("ProfitMainView", "Panel/Close")));
  ASSERT_TRUE(Until([&] { return !Exists(In("ProfitMainView")); }, 60));
  ASSERT_TRUE(Click(kProfit));
  ASSERT_TRUE(Until([&] { return State()["profit"].value("amount", 0.0) > 28.79; }))
      << State()["profit"].dump();
  EXPECT_NEAR(State()["profit"].value("amount", 0.0), 28.80, 0.005);

  // An invitation made today opens the first wheel; its spin pays the server's 300 points.
  Invitee("profit-kid-3", code, false);
  ASSERT_TRUE(Click(In("ProfitMainView", "Panel/btnAssistant")));
  ASSERT_TRUE(Until([&] { return State()["profit"].value("invitNum", 0) == 1; })) << State()["profit"].dump();
  const int before = State()["cash"].value("points", -1);
  ASSERT_TRUE(Until([&] {
    return C().Find(In("ProfitAssistantView", "Panel/board/btnStart"))["object"].value("interactable", false);
  }));
  ASSERT_TRUE(Click(In("ProfitAssistantView", "Panel/board/btnStart")));
  ASSERT_TRUE(Until([&] { return State()["cash"].value("points", -1) == before + 300; }, 600))
      << State()["cash"].dump();
}

}  // namespace
