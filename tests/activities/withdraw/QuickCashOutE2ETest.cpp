// End to end, both programs real and headless: a player whose cash sign-in
// task is complete on the server cashes out its quick tier from the
// withdrawal view; the server makes it one pending payout and refuses a
// second one. The cash hub opens from the red-packet panel and the
// withdrawal view's records button opens the points records.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "net/envelope/RequestEnvelope.h"
#include "tests/support/EconomyServerProcess.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// These are scene paths: node names joined by slashes, as the automation commands take them. The
// login reward and the message box hang under the center container, so a renamed node on the way
// breaks the paths below it too.
constexpr const char* kCanvas = "ShopCityLaunch/[Canvas]ShopCity";
constexpr const char* kCenter = "ShopCityLaunch/[Canvas]ShopCity/centerContainer";
constexpr const char* kLoginReward = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UILoginReward";
constexpr const char* kMessageBox = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UIMessageTip";
constexpr const char* kPanel = "GameScene/Screens/Home/ButtonRedPacket/Panel";
// One id for two users: SetUp writes it into the game's data folder and Post sends it, so the
// sign-ins made directly on the server belong to the player who then starts the game.
constexpr const char* kDevice = "9c1c0e2e00000000000000000000a001";

// In("UISendMailView", "Panel/btnSend") gives
// "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UISendMailView/Panel/btnSend".
std::string In(const std::string& view, const std::string& rest) {
  return std::string(kCenter) + "/" + view + "/" + rest;
}

class QuickCashOutE2ETest : public ::testing::Test {
 protected:
  // Starts the server on a patched copy of the dev config and writes the client's files, but
  // leaves the game to Enter, so that a test can first prepare the player's record on the server.
  void SetUp() override {
    std::ifstream in(wstest::SourceDir() + "/etc/economy-server.dev.json");
    json config = json::parse(in);
    config["limitedCond"]["advTriggerRate"] = 0.0;
    config["limitedCond"]["advInterstitialRate"] = 0.0;
    config["initScore"] = 5000;
    config["testServer"] = true;  // the test clock moves the server days of the sign-ins
    // SignCashTask keeps one session id while it moves the clock a day at a time; 30 days outlast
    // the two days it skips here.
    config["sessionTtlSeconds"] = 30 * 86400;
    config["reborn"] = {{"threshold", 0}, {"gain", 0}};
    // A limit above one leaves room for the second request, so the refusal the test reads concerns
    // the tier and not the day's count.
    config["payout"] = json::parse(R"({"dailyLimit": 5})");
    // Two tasks fill the first two quick slots: 60100 completes after 2 sign-ins and pays 1.0,
    // 60101 needs 3 and pays 10.0. With no third task the slot quick2 has nothing to offer.
    config["cashSign"] = json::parse(R"({"tasks": [
      {"signId": 60100, "signCount": 2, "sonCount": 0, "showCount": 1,
       "prize": {"type": 1, "score": 10000, "amount": 1.0}},
      {"signId": 60101, "signCount": 3, "sonCount": 0, "showCount": 1,
       "prize": {"type": 2, "score": 100000, "amount": 10.0}}]})");
    // Taken from the same config the server gets, so the admin calls and the enciphered requests
    // agree with it.
    m_token = config["adminToken"].get<std::string>();
    m_pass = config["passPhrase"].get<std::string>();
    m_appId = "com.wordsearch.dev";
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before the server is started with it.
    std::ofstream(m_dir / "economy.json") << config.dump();
    std::string error;
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its server.
    ASSERT_TRUE(m_server.Start(m_dir.Path().string(), error, m_dir / "economy.json")) << error;

    std::ifstream cin(wstest::SourceDir() + "/etc/client.dev.json");
    json client = json::parse(cin);
    // The update overwrites these keys inside the one section and keeps the rest of the dev
    // settings.
    client["ads"]["standin"].update({{"outcome", "complete"},
                                     {"duration", 1.0},
                                     {"availability", "always"},
                                     {"interstitial", "never"},
                                     {"loadDelay", 0.0}});
    m_appId = client["net"]["appId"].get<std::string>();
    std::ofstream(m_dir / "client.json") << client.dump();
    std::filesystem::create_directories(m_data.Path());
    // The folder must exist before this write, because an output stream creates the file but not
    // its parent folder.
    std::ofstream(m_data / "device_id") << kDevice;
  }

  // A request of the player's device, enciphered as the game sends it.
  json Post(const std::string& path, json body) {
    // The body is a copy, so the ids are added without touching the caller's object.
    body["appId"] = m_appId;
    body["deviceId"] = kDevice;
    const auto data = wsnet::RequestEnvelope::Encode(body.dump(), m_pass);
    if (!data) return {};
    httplib::Client http("127.0.0.1", m_server.Port());
    auto res = http.Post(path, httplib::Params{{"data", *data}});
    // Parsing runs without exceptions: a malformed reply comes back as a discarded value and a
    // failed connection as null. Neither is an object, which is what SignCashTask tests before it
    // reads the session id.
    return res ? json::parse(res->body, nullptr, false) : json();
  }
  // Added to failure messages; a log that cannot be opened reads as an empty string.
  std::string ServerLog() {
    std::ifstream log(m_dir / "server.log");
    return std::string(std::istreambuf_iterator<char>(log), {});
  }
  // The server's record of the task: signed on `days` server days.
  void SignCashTask(int taskId, int days) {
    const json login = Post("/login.php", {{"version", "1.0"}, {"channel", "test"}});
    ASSERT_TRUE(login.is_object() && login.contains("sid")) << login.dump();
    // Each sign-in is followed by a shift of one day, so the next falls on a new server day. With
    // days = 2 the order is sign, +86400 s, sign, +86400 s, and the game later starts on a day
    // without a sign-in.
    for (int d = 0; d < days; ++d) {
      const json sign = Post("/cashsign.php", {{"sid", login["sid"]}, {"signId", taskId}});
      ASSERT_EQ(sign.value("result", ""), "success") << sign.dump() << ServerLog();
      std::string error;
      ASSERT_TRUE(m_server.ShiftClock(86400, m_token, error)) << error;
    }
  }

  // Automation helpers.
  wstest::AutomationClient& C() { return m_game.Client(); }
  // Runs frames before each check, so a condition is judged on the state after them. At the 50 ms
  // step set in Enter a round is 250 ms of game time, and 300 rounds are 75 s. The sleep gives the
  // server real time to answer, which simulated frames alone would not.
  bool Until(const std::function<bool()>& done, int rounds = 300) {
    for (int i = 0; i < rounds; ++i) {
      (void)C().Frames(5);
      if (done()) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  // An object that is present but inactive counts as missing; a reply without the active flag
  // counts as active.
  bool Exists(const std::string& path) {
    json reply = C().Find(path);
    return reply.value("ok", false) && reply.contains("object") && !reply["object"].is_null() &&
           reply["object"].value("active", true);
  }
  // Empty for a missing object as well as for one without text, so comparing with a non-empty
  // string also proves that the object is there.
  std::string TextOf(const std::string& path) {
    json reply = C().Find(path);
    return reply.value("ok", false) && reply["object"].is_object() ? reply["object"].value("text", "") : "";
  }
  // True when the click hit something. It does not tell whether the handler had its effect, so the
  // tests check that separately. The 20 frames let the view react first.
  bool Click(const std::string& path) {
    json reply = C().Click(path);
    (void)C().Frames(20);
    return reply.value("ok", false) && !reply.value("hit", json()).is_null();
  }
  // Replaces the field's content and compares the text read back, so a field that drops or alters
  // characters makes it fail.
  bool Type(const std::string& path, const std::string& text) {
    json reply = C().Command({{"cmd", "type"}, {"path", path}, {"text", text}, {"clear", true}});
    (void)C().Frames(2);
    return reply.value("ok", false) && reply.value("text", "") == text;
  }
  // Needs an exact match on an active object. Here a missing active flag counts as inactive, and a
  // reply without objects as no match.
  bool Shows(const std::string& under, const std::string& text) {
    json reply = C().Command({{"cmd", "tree"}, {"path", under}});
    for (const json& o : reply.value("objects", json::array()))
      if (o.value("active", false) && o.value("text", "") == text) return true;
    return false;
  }
  // Waits for the message box with this text and closes it.
  bool Message(const std::string& text) {
    // Box and text are tested together, so a different message still on screen keeps the wait
    // going.
    if (!Until([&] { return Exists(kMessageBox) && Shows(kMessageBox, text); }, 200)) return false;
    json reply = C().Command({{"cmd", "tree"}, {"path", kMessageBox}});
    // The button is found by its name in the tree, so its depth inside the box does not matter.
    // Waiting until the box is gone keeps the next Message call from matching this one again.
    for (const json& o : reply["objects"])
      if (o.value("name", "") == "Ok")
        return Click(o["path"]) && Until([&] { return !Exists(kMessageBox); }, 40);
    return false;
  }
  // Gives -1 when the state has no points, a value that is not mistaken for a zero balance.
  int Points() { return C().State()["state"]["cash"].value("points", -1); }
  // Does nothing unless the environment variable names a folder. A failed picture marks the test
  // as failed but lets it go on.
  void Screenshot(const std::string& name) {
    const char* dir = std::getenv("WS_SCREENSHOT_DIR");
    if (!dir || !*dir) return;
    (void)C().Frames(10);
    json reply = C().Command({{"cmd", "screenshot"}, {"path", (std::filesystem::path(dir) / name).string()}});
    EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
  }
  // Starts the game and lets it log in, past the first-login reward and the login coins.
  void Enter() {
    // The fixed step makes game time depend on the number of frames and not on the machine's
    // speed; the data folder holds the device id written in SetUp.
    ASSERT_TRUE(m_game.Start({"--config", m_dir / "client.json", "--server-list", m_server.ServerListUrl(),
                              "--fixed-step-ms", "50", "--data-dir", m_data.Path().string()}))
        << m_game.Error();
    ASSERT_TRUE(Until([&] { return C().State()["state"]["cash"].value("entry", false) && Exists(kCanvas); }))
        << m_game.Log();
    // The login reward is optional: if it does not appear within 40 rounds, the steps inside are
    // skipped. Their results are dropped because the last wait of Enter proves that the reward
    // view is gone.
    if (Until([&] { return Exists(std::string(kLoginReward) + "/RedPacket"); }, 40)) {
      (void)C().Frames(30);
      (void)Click(std::string(kLoginReward) + "/RedPacket");
      (void)Until([&] { return Exists(std::string(kLoginReward) + "/Panel/btnClose"); }, 100);
      (void)Click(std::string(kLoginReward) + "/Panel/btnClose");
    }
    ASSERT_TRUE(m_game.AnswerDailyCoins(wstest::GameProcess::DailyCoins::Collect)) << m_game.Error();
    ASSERT_TRUE(Until([&] { return Exists(std::string(kPanel) + "/btnShop") && !Exists(kLoginReward); }))
        << m_game.Log();
  }
  // Types the same address into both fields and sends the form, but does not wait for the reply;
  // the caller does that through Message.
  void Fill(const std::string& address) {
    ASSERT_TRUE(Until([&] { return Exists(In("UISendMailView", "Panel/btnSend")); }));
    ASSERT_TRUE(Type(In("UISendMailView", "Panel/FirstInput"), address));
    ASSERT_TRUE(Type(In("UISendMailView", "Panel/ConfirmInput"), address));
    ASSERT_TRUE(Click(In("UISendMailView", "Panel/btnSend")));
  }

  // Members are destroyed in reverse order, so the folders declared here outlive the server and
  // the game that use them.
  wstest::TempDir m_dir{"ws-quick-e2e"};
  wstest::TempDir m_data{"ws-quick-player"};
  wstest::EconomyServerProcess m_server;
  wstest::GameProcess m_game;
  std::string m_token, m_pass, m_appId;
};

TEST_F(QuickCashOutE2ETest, CompletedCashSignInPaysItsQuickTierOnceAndTheHubAndRecordsOpen) {
  // An ASSERT inside a helper leaves just the helper; this wrapper stops the test as well. The
  // sign-ins come before the game starts, so its login meets a completed task.
  ASSERT_NO_FATAL_FAILURE(SignCashTask(60100, 2));
  ASSERT_NO_FATAL_FAILURE(Enter());
  // Read after Enter has collected the login coins, so it can serve as the baseline for the hub's
  // score and for the balance after the cash-out.
  const int points = Points();

  // The cash hub, from the red-packet panel.
  ASSERT_TRUE(Click(std::string(kPanel) + "/HubSlot/btnHub"));
  ASSERT_TRUE(Until([&] { return TextOf(In("UIShopMainView", "Panel/labScore")) == std::to_string(points); }))
      << C().Command({{"cmd", "tree"}, {"path", kCenter}}).dump().substr(0, 2000);
  (void)Until([&] { return !TextOf(In("UIShopMainView", "Panel/labInviteCode")).empty(); }, 60);
  // The wait just before is not asserted: an invite code that stays empty delays the picture but
  // does not fail the test.
  Screenshot("cash-hub.png");
  ASSERT_TRUE(Click(In("UIShopMainView", "Panel/btn0")));
  ASSERT_TRUE(Until([&] { return Exists(In("UICashWithdrawal", "Panel/quick0")); }));

  // The quick tiers follow the server's sign-in record; a tier the server does not offer is not shown.
  ASSERT_TRUE(Until([&] { return TextOf(In("UICashWithdrawal", "Panel/quick0/Label")) == "Cash out 1 USD"; }))
      << TextOf(In("UICashWithdrawal", "Panel/quick0/Label"));
  // The two sign-ins went to task 60100, so 60101 still stands at 0 of 3, and the tip below asks
  // for 3 - 0 = 3 more days.
  EXPECT_EQ(TextOf(In("UICashWithdrawal", "Panel/quick1/Label")), "10 USD · signed in 0/3");
  EXPECT_FALSE(Exists(In("UICashWithdrawal", "Panel/quick2")));
  ASSERT_TRUE(Click(In("UICashWithdrawal", "Panel/quick1")));
  ASSERT_TRUE(Message("Sign in 3 more day(s) to cash out this amount."));
  // The tip replaces the payout form; it does not come on top of it.
  EXPECT_FALSE(Exists(In("UISendMailView", "Panel/btnSend")));

  // The method is picked before the tier, because the request sent from the form carries both.
  ASSERT_TRUE(Click(In("UICashWithdrawal", "Panel/PaypalBg")));
  ASSERT_TRUE(Click(In("UICashWithdrawal", "Panel/quick0")));
  ASSERT_NO_FATAL_FAILURE(Fill("quick@example.com"));
  ASSERT_TRUE(Message("Cash out successfully. Your request is waiting for review.")) << m_game.Log();
  // Asks the server itself, since the message in the game does not show what was recorded.
  const json queue = m_server.Admin("GET", "/admin/withdrawals/review?status=pending", m_token);
  // The size is asserted first because the entries below are read at index 0.
  ASSERT_EQ(queue["withdrawals"].size(), 1u) << queue.dump();
  // A quick cash-out is recorded under its sign-in task id.
  EXPECT_EQ(queue["withdrawals"][0]["tier"], 60100);
  EXPECT_EQ(queue["withdrawals"][0]["amount"], 1.0);
  EXPECT_EQ(queue["withdrawals"][0]["account"], "quick@example.com");
  EXPECT_EQ(Points(), points) << "a quick cash-out takes no points";
  EXPECT_TRUE(
      Until([&] { return TextOf(In("UICashWithdrawal", "Panel/quick0/Label")) == "1 USD requested"; }, 40));

  // A second one of the same completion: the server's refusal, in its words.
  ASSERT_TRUE(Click(In("UISendMailView", "Panel/btnSend")));
  ASSERT_TRUE(Message("You have already cashed out this amount.")) << m_game.Log();
  EXPECT_EQ(m_server.Admin("GET", "/admin/withdrawals/review?status=pending", m_token)["withdrawals"].size(),
            1u);
  ASSERT_TRUE(Click(In("UISendMailView", "Panel/Close")));
  // The form has to be gone before the next click, which is meant for the view behind it.
  ASSERT_TRUE(Until([&] { return !Exists(In("UISendMailView", "Panel")); }, 40));

  // The records button: the points records, which lead to the cash-out records.
  ASSERT_TRUE(Click(In("UICashWithdrawal", "Panel/btnRecord")));
  // The switch button names the list it leads to, so "Withdrawal records" on it means that the
  // points records are showing.
  ASSERT_TRUE(Until(
      [&] { return TextOf(In("UIWithdrawalrRecord", "Panel/btnSwitch/Label")) == "Withdrawal records"; }));
  ASSERT_TRUE(Click(In("UIWithdrawalrRecord", "Panel/btnSwitch")));
  ASSERT_TRUE(Until([&] { return Shows(In("UIWithdrawalrRecord", "Panel"), "Waiting for review"); }));
}

}  // namespace
