// End to end, both programs real and headless: a player's invitees become
// effective and its dividend dragon activates; the operator's test clock
// moves the server two days on and the game claims the gains; an invitation
// made that day opens a bonus wheel whose spin pays what the server drew;
// the player binds its WeChat account through the WeChat stand-in's sign-in
// page and redeems a dividend, which the operator approves in the payout
// review page (driven through its HTTP forms with the session cookie and the
// form token, as the browser sends them), and the records show it paid.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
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
constexpr const char* kProfit = "GameScene/Screens/Home/ButtonRedPacket/Panel/Entries/btnProfit";
constexpr const char* kMessageBox = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UIMessageTip";
constexpr const char* kWechatPage = "WechatSignIn/Page";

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
  // The operator's review page as a browser uses it: the sign-in form, then
  // the queue with the session cookie, then the approve form of the one
  // payout to this WeChat account with the session's form token. Returns
  // the notice the page shows afterwards.
  std::string ApproveInReviewPage(const std::string& account) {
    httplib::Client page("127.0.0.1", m_server.AdminPort());
    auto signIn =
        page.Post("/admin/review/login", httplib::Params{{"name", "e2e-operator"}, {"token", m_token}});
    if (!signIn || signIn->status != 303 && signIn->status != 302) return "sign-in refused";
    std::smatch m;
    const std::string setCookie = signIn->get_header_value("Set-Cookie");
    if (!std::regex_search(setCookie, m, std::regex("ws_review=([^;]+)"))) return "no session cookie";
    const httplib::Headers cookie{{"Cookie", "ws_review=" + m[1].str()}};
    auto queue = page.Get("/admin/review", cookie);
    if (!queue || queue->status != 200) return "no queue";
    const std::string html = queue->body;
    if (!std::regex_search(html, m, std::regex("name=\"csrf\" value=\"([^\"]+)\""))) return "no form token";
    const std::string csrf = m[1].str();
    // The row of the payout: "<tr id="w-7">" ... the account ... "</tr>".
    std::string id;
    const std::regex row("<tr id=\"w-(\\d+)\">(.*?)</tr>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), row); it != std::sregex_iterator(); ++it)
      if ((*it)[2].str().find(account) != std::string::npos &&
          (*it)[2].str().find("WeChat") != std::string::npos)
        id = (*it)[1].str();
    if (id.empty()) return "no pending payout to " + account + " in: " + html.substr(0, 3000);
    auto decide =
        page.Post("/admin/review/decide", cookie,
                  httplib::Params{{"csrf", csrf}, {"id", id}, {"action", "approve"}, {"reason", ""}});
    if (!decide || decide->status != 303 && decide->status != 302) return "decision refused";
    auto after = page.Get(decide->get_header_value("Location").c_str(), cookie);
    if (!after || !std::regex_search(after->body, m, std::regex("id=\"notice\">([^<]*)<")))
      return "no notice";
    return m[1].str();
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
  // The active object of that name below `under`, empty when there is none.
  std::string Named(const std::string& under, const std::string& name) {
    json reply = C().Command({{"cmd", "tree"}, {"path", under}});
    for (const json& o : reply.value("objects", json::array()))
      if (o.value("name", "") == name && o.value("active", false)) return o.value("path", "");
    return "";
  }
  // Into WS_SCREENSHOT_DIR when set (docs/screenshots/ holds the published ones); else none is taken.
  void Screenshot(const std::string& name) {
    const char* dir = std::getenv("WS_SCREENSHOT_DIR");
    if (!dir || !*dir) return;
    (void)C().Frames(10);
    json reply = C().Command({{"cmd", "screenshot"}, {"path", (std::filesystem::path(dir) / name).string()}});
    EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
  }
  // The dividend records (view 40), through the overview, the wheels and the cash-out view.
  bool OpenDividendRecords() {
    (void)Until([&] { return !Exists(In("UIWithdrawalrRecord")); }, 40);
    if (!Exists(In("ProfitWithdrawView"))) {
      if (!Exists(In("ProfitAssistantView"))) {
        if (!Exists(In("ProfitMainView")) && !Click(kProfit)) return false;
        if (!ClickNamed(In("ProfitMainView"), "btnAssistant")) return false;
      }
      if (!ClickNamed(In("ProfitAssistantView"), "btnWithdraw")) return false;
    }
    return ClickNamed(In("ProfitWithdrawView"), "btnRecord") &&
           Until([&] { return Exists(In("UIWithdrawalrRecord")); });
  }
  // The views open in the cash canvas, bottom first (for failure messages).
  std::string TopViews() {
    std::string names;
    json reply = C().Command({{"cmd", "tree"}, {"path", kCenter}});
    const std::string prefix = std::string(kCenter) + "/";
    for (const json& o : reply.value("objects", json::array())) {
      const std::string path = o.value("path", "");
      if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos)
        names += path.substr(prefix.size()) + (o.value("active", false) ? " " : "(hidden) ");
    }
    return names;
  }
  bool ClickNamed(const std::string& under, const std::string& name) {
    std::string path;
    if (!Until([&] { return !(path = Named(under, name)).empty(); }, 60)) return false;
    return Click(path);
  }
  // Some active text below the path reads exactly `text`.
  bool Shows(const std::string& under, const std::string& text) {
    json reply = C().Command({{"cmd", "tree"}, {"path", under}});
    for (const json& o : reply.value("objects", json::array()))
      if (o.value("active", false) && o.value("text", "") == text) return true;
    return false;
  }
  // Waits for the message box with this text and closes it with its button.
  bool Message(const std::string& text) {
    if (!Until([&] { return Exists(kMessageBox) && Shows(kMessageBox, text); }, 200)) return false;
    return ClickNamed(kMessageBox, "Ok") && Until([&] { return !Exists(kMessageBox); }, 40);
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

TEST_F(ProfitE2ETest, DragonGainsOverTwoServerDaysAWheelSpinAndADividendApprovedInTheReviewPage) {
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
  ASSERT_TRUE(Until([&] { return Exists(In("ProfitGainView")); }, 600)) << TopViews() << m_game->Log();
  ASSERT_TRUE(ClickNamed(In("ProfitGainView"), "Close"));

  // A dividend cash-out needs a bound WeChat account: the binding guide leads to the WeChat sign-in.
  ASSERT_TRUE(ClickNamed(In("ProfitAssistantView"), "btnWithdraw"));
  ASSERT_TRUE(Until([&] { return Exists(In("ProfitWithdrawView")); }));
  ASSERT_TRUE(ClickNamed(In("ProfitWithdrawView"), "btnWithdraw"));
  ASSERT_TRUE(Message("Cashing out red packets needs an authorised and verified account first."))
      << m_game->Log();
  ASSERT_TRUE(Until([&] { return Exists(In("UIRedGuide")); }));
  ASSERT_TRUE(ClickNamed(In("UIRedGuide"), "btnBind"));
  ASSERT_TRUE(Until([&] { return Exists(kWechatPage); })) << State()["wechat"].dump();
  EXPECT_TRUE(Shows(kWechatPage, "Test sign-in: this device has no WeChat app"));
  Screenshot("wechat-signin.png");
  ASSERT_TRUE(ClickNamed(kWechatPage, "btnSignIn"));
  ASSERT_TRUE(Until([&] { return !State()["wechat"].value("boundUnionId", "").empty(); })) << m_game->Log();
  const std::string unionId = State()["wechat"].value("boundUnionId", "");
  EXPECT_FALSE(Exists(kWechatPage));
  ASSERT_TRUE(Until([&] { return !Exists(In("UIRedGuide")); }, 60));

  // Bound, the cash-out of 5 is sent and waits for the operator.
  const double amount = State()["profit"].value("amount", 0.0);
  ASSERT_TRUE(ClickNamed(In("ProfitWithdrawView"), "btnWithdraw"));
  ASSERT_TRUE(Message("Cash out successfully")) << m_game->Log();
  ASSERT_TRUE(Until([&] { return State()["profit"].value("amount", 0.0) < amount - 4.99; }));
  EXPECT_NEAR(State()["profit"].value("amount", 0.0), amount - 5.0, 0.005);
  ASSERT_TRUE(OpenDividendRecords()) << TopViews();
  ASSERT_TRUE(Until([&] { return Shows(In("UIWithdrawalrRecord"), "Waiting for review"); })) << TopViews();
  ASSERT_TRUE(ClickNamed(In("UIWithdrawalrRecord"), "Close"));

  const std::string notice = ApproveInReviewPage("wechat:" + unionId);
  EXPECT_TRUE(std::regex_match(notice, std::regex("Withdrawal #[0-9]+ marked as paid\\."))) << notice;

  // The cash module asks for every record when it starts (and then every 300 s): the player's next
  // start shows the payout paid.
  (void)m_game->Quit();
  ASSERT_TRUE(Start(error)) << error;
  ASSERT_TRUE(Enter()) << m_game->Log();
  ASSERT_TRUE(OpenDividendRecords()) << TopViews();
  ASSERT_TRUE(Until([&] { return Shows(In("UIWithdrawalrRecord"), "Paid"); })) << TopViews() << m_game->Log();
  Screenshot("profit-records-paid.png");
}

}  // namespace
