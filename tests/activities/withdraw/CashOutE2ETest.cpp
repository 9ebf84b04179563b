// End to end, both programs real and headless: two players, an invitation,
// a commission and two cash-outs that the operator decides in the review
// page driven in a real headless Chromium.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/support/ChildProcess.h"
#include "tests/support/EconomyServerProcess.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Absolute scene paths, as the automation commands expect them. The cash views open as children of
// centerContainer, while the home and game screens live under GameScene.
constexpr const char* kCanvas = "ShopCityLaunch/[Canvas]ShopCity";
constexpr const char* kCenter = "ShopCityLaunch/[Canvas]ShopCity/centerContainer";
constexpr const char* kLoginReward = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UILoginReward";
constexpr const char* kMessageBox = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UIMessageTip";
constexpr const char* kShop = "GameScene/Screens/Home/ButtonRedPacket/Panel/btnShop";
constexpr const char* kStart = "GameScene/Screens/Home/StartButton";
constexpr const char* kCategory0 = "GameScene/Screens/Main/Scroll/Content/category_0";
constexpr const char* kLevelVideo =
    "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UILevelUpRedView/Panel/btnVideo";
constexpr const char* kLevelSure =
    "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UILevelUpRedView/Panel/btnSure";
// Must cover two cash-outs of 300000 each with some to spare; the test asserts more than 600000
// before it begins.
constexpr int kInitScore = 700000;

std::string In(const std::string& view, const std::string& rest = "") {
  // In("UIFriendList", "Panel/labCode") gives the label's full path; with `rest` empty the result
  // is the view itself, without a trailing slash.
  return std::string(kCenter) + "/" + view + (rest.empty() ? "" : "/" + rest);
}

// One player's game.
class Player {
 public:
  // Both players share one client configuration. What keeps them apart is the data directory that
  // each object owns.
  Player(const std::string& name, const std::string& config, const std::string& serverList)
      : m_name(name), m_config(config), m_serverList(serverList) {}

  [[nodiscard]] bool Start(std::string& error) {
    m_game = std::make_unique<wstest::GameProcess>();
    // The data directory stays the same for the life of the Player, so a restart comes back as the
    // same player. With a 50 ms step, 20 frames are one second of game time.
    if (m_game->Start({"--config", m_config, "--server-list", m_serverList, "--fixed-step-ms", "50",
                       "--data-dir", m_data.Path().string()}))
      return true;
    error = m_game->Error();
    return false;
  }
  // The old process is quit and destroyed before the new one starts on the same data directory.
  // Success shows only in `error` staying as it was, so pass it in empty if you mean to check it.
  void Restart(std::string& error) {
    (void)m_game->Quit();
    m_game.reset();
    (void)Start(error);
  }
  wstest::AutomationClient& C() { return m_game->Client(); }
  json State() { return C().State()["state"]; }
  // Without a points value the result is -1, which cannot equal a real balance, so waiting
  // conditions simply keep waiting.
  int Points() { return State()["cash"].value("points", -1); }
  // Also demands that the object is active, so a view that is hidden but still in the scene counts
  // as gone. An object reported without an active field passes.
  bool Exists(const std::string& path) {
    json reply = C().Find(path);
    return reply.value("ok", false) && reply.contains("object") && !reply["object"].is_null() &&
           reply["object"].value("active", true);
  }
  std::string InputText(const std::string& path) {
    json reply = C().Find(path);
    return reply.value("ok", false) ? reply["object"].value("inputText", "") : "";
  }
  std::string TextOf(const std::string& path) {
    json reply = C().Find(path);
    return reply.value("ok", false) ? reply["object"].value("text", "") : "";
  }
  // Some active text below the path reads exactly `text`.
  bool Shows(const std::string& under, const std::string& text) {
    json reply = C().Command({{"cmd", "tree"}, {"path", under}});
    for (const json& o : reply.value("objects", json::array()))
      if (o.value("active", false) && o.value("text", "") == text) return true;
    return false;
  }
  bool Until(const std::function<bool()>& done, int rounds = 300) {
    // Each round advances the game by 250 ms and then sleeps 10 ms, because the server answers in
    // real time. The default 300 rounds are 75 s of game time but may take little more than 3 s on
    // the clock. The condition is first tested after five frames.
    for (int i = 0; i < rounds; ++i) {
      (void)C().Frames(5);
      if (done()) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  bool Click(const std::string& path, int settle = 20) {
    json reply = C().Click(path);
    (void)C().Frames(settle);
    // A click counts when it hit something, not necessarily the object named by `path`; CloseView
    // makes the stricter comparison. The settling frames run even after a failed click.
    return reply.value("ok", false) && !reply.value("hit", json()).is_null();
  }
  bool Type(const std::string& path, const std::string& text) {
    // `clear` replaces the old content, which lets the test retype a field that was refused. The
    // reply's text is compared so that a field that altered or cut the input fails.
    json reply = C().Command({{"cmd", "type"}, {"path", path}, {"text", text}, {"clear", true}});
    (void)C().Frames(2);
    return reply.value("ok", false) && reply.value("text", "") == text;
  }
  // Waits for the message box with this text and closes it.
  bool Message(const std::string& text) {
    // Both conditions are needed: a box left over from an earlier message exists too, but with
    // another text.
    if (!Until([&] { return Exists(kMessageBox) && Shows(kMessageBox, text); }, 200)) return false;
    json reply = C().Command({{"cmd", "tree"}, {"path", kMessageBox}});
    // The button is found by its name within the box, so the helper does not depend on how the box
    // is nested.
    for (const json& o : reply["objects"])
      if (o.value("name", "") == "Ok")
        return Click(o["path"]) && Until([&] { return !Exists(kMessageBox); }, 40);
    return false;
  }
  void CloseView(const std::string& view) {
    json reply = C().Command({{"cmd", "tree"}, {"path", In(view)}});
    for (const json& o : reply.value("objects", json::array()))
      if (o.value("name", "") == "Close") {
        json r = C().Click(o["path"]);
        (void)C().Frames(20);
        // The hit must be the close button itself. If another view lies over it the click would
        // land there, and that is reported instead of closing the wrong view.
        if (!r.value("ok", false) || r["hit"] != o["path"]) (void)Fail("close of " + view + ": " + r.dump());
        break;
      }
    if (!Until([&] { return !Exists(In(view)); }, 40))
      (void)Fail(view + " did not close: " + reply.dump().substr(0, 600));
  }
  // Closes every cash view that is open, top first (a gain view may sit over the others).
  void CloseAll() {
    // One click per round and a fresh tree each time, since closing a view may bring up or uncover
    // another. The limit of 30 rounds turns a view that will not close into a failure instead of
    // an endless loop.
    for (int round = 0; round < 30; ++round) {
      json reply = C().Command({{"cmd", "tree"}, {"path", kCenter}});
      const std::string prefix = std::string(kCenter) + "/";
      std::string top;
      for (const json& o : reply.value("objects", json::array())) {
        const std::string path = o.value("path", "");
        // Keeps direct children of the centre container: UIFriendList passes, UIFriendList/Panel
        // has a further slash and does not. Later matches overwrite earlier ones, so the last
        // active child in tree order is taken as the top one.
        if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos &&
            o.value("active", false))
          top = path;
      }
      if (top.empty()) return;
      bool clicked = false;
      for (const json& o : reply["objects"]) {
        const std::string path = o.value("path", "");
        const std::string name = o.value("name", "");
        // The slash after `top` keeps the search inside that view, where a bare prefix would also
        // match a sibling whose name merely begins the same way.
        if (path.rfind(top + "/", 0) == 0 && o.value("interactable", false) &&
            (name == "Close" || name == "Ok" || name == "btnClose" || name == "btnSure")) {
          (void)Click(path);
          clicked = true;
          break;
        }
      }
      // A view without a usable button may still be animating in, so it gets a second of game time
      // before the next look.
      if (!clicked) (void)C().Frames(20);
    }
    (void)Fail("views stay open");
  }
  // Logs in and closes the first-login reward.
  bool Enter() {
    if (!Until([&] { return State()["cash"].value("entry", false) && Exists(kCanvas); }))
      return Fail("the cash module did not start");
    const std::string packet = std::string(kLoginReward) + "/RedPacket";
    const std::string close = std::string(kLoginReward) + "/Panel/btnClose";
    // No red packet is not an error: a player who restarts may have had the first-login reward
    // already. The checks after it accept the view closing by itself at either step.
    if (Until([&] { return Exists(packet); }, 60)) {
      (void)C().Frames(30);
      if (Exists(packet)) (void)Click(packet);
      if (!Until([&] { return Exists(close) || !Exists(kLoginReward); }, 100))
        return Fail("the red packet does not open");
      if (Exists(close)) (void)Click(close);
      if (!Until([&] { return !Exists(kLoginReward); }, 40)) return Fail("the first-login reward stays");
    }
    // Comes after the reward is gone and before the wait for the cash-out button, which is the
    // sign that the home screen can be used.
    if (!m_game->AnswerDailyCoins(wstest::GameProcess::DailyCoins::Collect)) return Fail(m_game->Error());
    return Until([&] { return Exists(kShop); }) || Fail("no cash-out button on the home screen");
  }
  bool Fail(const std::string& why) {
    // Records a non-fatal failure and returns false, so callers can write `return Fail(...)`. The
    // test itself goes on until one of its own assertions stops it.
    ADD_FAILURE() << m_name << ": " << why;
    return false;
  }
  // The player's own invite code, read off the friends view (opened through the withdrawal view).
  std::string OwnCode() {
    // The comma drops Fail's false and returns an empty string, which the caller tests for. On
    // success the friends view is left open, and the invitation steps of the test start from
    // there.
    if (!Click(kShop)) return Fail("the cash-out button was not hit"), "";
    if (!Click(In("UICashWithdrawal", "Panel/btnFriends")))
      return Fail("no friends button: " +
                  C().Command({{"cmd", "tree"}, {"path", kCenter}}).dump().substr(0, 3000)),
             "";
    std::string code;
    (void)Until([&] {
      const std::string text = TextOf(In("UIFriendList", "Panel/labCode"));
      // The code is what follows the last ": ", so a label "Code: 4711" would give 4711. A label
      // without a colon, or with nothing after it, gives an empty string and the polling
      // continues.
      const auto colon = text.rfind(": ");
      code = colon == std::string::npos ? "" : text.substr(colon + 2);
      return !code.empty();
    });
    return code;
  }
  // The withdrawal view's records are the points records; their switch leads to the cash-outs.
  bool OpenCashOutRecords(const std::string& shot = "") {
    if (!Click(In("UICashWithdrawal", "Panel/btnRecord"))) return Fail("no records button");
    if (!Until(
            [&] {
              // The switch names the list it leads to, not the one on display: "Withdrawal
              // records" means the points records are showing, and after the click it reads
              // "Points records".
              return TextOf(In("UIWithdrawalrRecord", "Panel/btnSwitch/Label")) == "Withdrawal records";
            },
            60))
      return Fail("the points records do not open");
    if (!shot.empty()) Screenshot(shot);
    if (!Click(In("UIWithdrawalrRecord", "Panel/btnSwitch"))) return Fail("no switch to the cash-outs");
    return Until(
               [&] { return TextOf(In("UIWithdrawalrRecord", "Panel/btnSwitch/Label")) == "Points records"; },
               60) ||
           Fail("the cash-out records do not open");
  }
  std::string Log() { return m_game ? m_game->Log() : ""; }
  // Into WS_SCREENSHOT_DIR when set (docs/screenshots/ holds the published ones); else none is taken.
  void Screenshot(const std::string& name) {
    const char* dir = std::getenv("WS_SCREENSHOT_DIR");
    if (!dir || !*dir) return;
    (void)C().Frames(10);
    json reply = C().Command({{"cmd", "screenshot"}, {"path", (std::filesystem::path(dir) / name).string()}});
    EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
  }
  const std::string& Name() const { return m_name; }
  wstest::GameProcess& Game() { return *m_game; }

 private:
  std::string m_name, m_config, m_serverList;
  // Declared before the process, so it is destroyed after it: the game has ended by the time its
  // data directory is removed.
  wstest::TempDir m_data{"ws-cashout-player"};
  std::unique_ptr<wstest::GameProcess> m_game;
};

class CashOutE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(wstest::SourceDir() + "/etc/economy-server.dev.json");
    json config = json::parse(in);
    config["limitedCond"]["advTriggerRate"] = 0.0;
    config["limitedCond"]["advInterstitialRate"] = 0.0;
    config["initScore"] = kInitScore;
    config["reborn"] = {{"threshold", 0}, {"gain", 0}};
    // The one amount on offer costs 300000 points, the step by which A's balance moves in the
    // test.
    config["redpacketList"] = json::parse(R"([{"type": 1, "amount": 30, "score": 300000}])");
    // One board and one video make an invited friend effective, binding pays 200 points, and 100
    // per mille is a tenth in commission. With no holding time A can claim at its next start
    // instead of waiting.
    config["invite"] = json::parse(R"({"bindPrize": 200, "effectiveBoards": 1, "effectiveVideos": 1,
      "boardEventType": 100, "boardEventId": 2010, "commissionPermille": 100, "commissionHoldSeconds": 0})");
    // Leaves room for both of the test's requests on the same day.
    config["payout"] = json::parse(R"({"dailyLimit": 5})");
    token = config["adminToken"].get<std::string>();
    std::ofstream(m_dir / "economy.json") << config.dump();
    std::string error;
    ASSERT_TRUE(m_server.Start(m_dir.Path().string(), error, m_dir / "economy.json")) << error;

    std::ifstream cin(wstest::SourceDir() + "/etc/client.dev.json");
    json client = json::parse(cin);
    // Videos are always there, load at once and complete after a second; interstitials are off so
    // that none can cover the views being clicked.
    client["ads"]["standin"].update({{"outcome", "complete"},
                                     {"duration", 1.0},
                                     {"availability", "always"},
                                     {"interstitial", "never"},
                                     {"loadDelay", 0.0}});
    client["game"] = {{"seed", 5}};
    std::ofstream(m_dir / "client.json") << client.dump();
    // The page driver gets the token as a file path, so the token itself does not stand on its
    // command line.
    std::ofstream(m_dir / "token") << token;
  }

  // The operator's decisions in the review page; false when the page did not confirm them.
  int Review(const std::vector<std::string>& actions) {
    wstest::ChildProcess driver;
    wstest::ChildProcess::Options options;
    options.program = "/usr/bin/python3";
    options.args = {wstest::SourceDir() + "/tests/server/review_page_driver.py",
                    "http://127.0.0.1:" + std::to_string(m_server.AdminPort()), m_dir / "token"};
    // Each action is one argument: "approve:1" for the first request, "reject:2:Address not
    // verified" for the second together with its reason.
    options.args.insert(options.args.end(), actions.begin(), actions.end());
    // The driver keeps its browser profile under the test's temporary folder (TMPDIR); Chromium puts
    // its socket there too, so the folder's path must stay short.
    options.stderrFile = m_dir / "review-driver.log";
    std::string error;
    if (!driver.Start(options, error)) return -1;
    // Zero means that the page confirmed all the actions. A driver that is not done after 60 s
    // gives -1, as does one that could not be started, and any non-zero code adds the driver's log
    // to the test output.
    const int code = driver.Wait(60s).value_or(-1);
    if (code != 0) {
      std::ifstream log(m_dir / "review-driver.log");
      std::stringstream text;
      text << log.rdbuf();
      ADD_FAILURE() << "review page: " << text.str();
    }
    return code;
  }

  void Withdraw(Player& p, const std::string& first, const std::string& confirm,
                const std::string& shot = "") {
    // Starts from the home screen, so views from earlier steps must be closed first. It ends with
    // the form sent and still open; whether the request was accepted is for the caller to check
    // through the message box.
    ASSERT_TRUE(p.Click(kShop));
    ASSERT_TRUE(p.Click(In("UICashWithdrawal", "Panel/PaypalBg")));
    ASSERT_TRUE(p.Click(In("UICashWithdrawal", "Panel/buttonExchange")));
    ASSERT_TRUE(p.Until([&] { return p.Exists(In("UISendMailView")); }));
    ASSERT_TRUE(p.Type(In("UISendMailView", "Panel/FirstInput"), first));
    ASSERT_TRUE(p.Type(In("UISendMailView", "Panel/ConfirmInput"), confirm));
    if (!shot.empty()) p.Screenshot(shot);
    ASSERT_TRUE(p.Click(In("UISendMailView", "Panel/btnSend")));
  }

  wstest::TempDir m_dir{"ws-cashout-e2e"};
  wstest::EconomyServerProcess m_server;
  std::string token;
};

TEST_F(CashOutE2ETest, InviteCommissionAndTwoCashOutsDecidedInTheReviewPage) {
  // Checked before the players start, so a machine without the browser skips the test without
  // launching two games.
  if (!std::filesystem::exists("/usr/bin/chromium") || !std::filesystem::exists("/usr/bin/chromedriver"))
    GTEST_SKIP() << "chromium and chromium-driver are not installed";
  std::string error;
  Player a("A", m_dir / "client.json", m_server.ServerListUrl());
  Player b("B", m_dir / "client.json", m_server.ServerListUrl());
  ASSERT_TRUE(a.Start(error)) << error;
  ASSERT_TRUE(b.Start(error)) << error;
  ASSERT_TRUE(a.Enter()) << a.State().dump() << a.Log();
  ASSERT_TRUE(b.Enter()) << b.Log();

  const std::string codeA = a.OwnCode();
  const std::string codeB = b.OwnCode();
  ASSERT_FALSE(codeA.empty()) << a.Log();
  ASSERT_FALSE(codeB.empty()) << b.Log();
  ASSERT_NE(codeA, codeB);

  // Taken before any invitation step; the later checks are differences from these two balances.
  const int aStart = a.Points(), bStart = b.Points();
  ASSERT_GT(aStart, 600000);
  // B binds A's code (its own is refused before anything is sent).
  const std::string bCode = In("UIInviteCodeView", "Panel/input");
  b.Screenshot("cash-friends.png");
  ASSERT_TRUE(b.Click(In("UIFriendList", "Panel/btnCode")));
  // The client turns down B's own code with its own message. The input view stays open, so A's
  // code can be typed straight over it.
  ASSERT_TRUE(b.Type(bCode, codeB));
  ASSERT_TRUE(b.Click(In("UIInviteCodeView", "Panel/btnSubmit")));
  ASSERT_TRUE(b.Message("Error code"));
  ASSERT_TRUE(b.Type(bCode, codeA));
  b.Screenshot("cash-invite-code.png");
  ASSERT_TRUE(b.Click(In("UIInviteCodeView", "Panel/btnSubmit")));
  ASSERT_TRUE(b.Message("+200 points")) << b.Log();
  EXPECT_EQ(b.InputText(bCode), "You have bound the invite code " + codeA);
  ASSERT_TRUE(b.Until([&] { return b.Points() == bStart + 200; }));
  b.CloseAll();

  // A binding B's code would close a cycle: the server refuses with its message.
  ASSERT_TRUE(a.Click(In("UIFriendList", "Panel/btnCode")));
  // OwnCode left A's friends view open, and the code view was reached from there.
  ASSERT_TRUE(a.Type(In("UIInviteCodeView", "Panel/input"), codeB));
  ASSERT_TRUE(a.Click(In("UIInviteCodeView", "Panel/btnSubmit")));
  ASSERT_TRUE(a.Until([&] { return a.Exists(kMessageBox); }));
  a.Screenshot("cash-invite-refused.png");
  ASSERT_TRUE(a.Message("You cannot bind the code of a friend you invited.")) << a.Log();
  a.CloseAll();

  // B completes a board and watches its level video: effective, and 500 points that bear commission.
  ASSERT_TRUE(b.Click(kStart)) << b.C().Command({{"cmd", "tree"}, {"path", kCenter}}).dump().substr(0, 2000);
  ASSERT_TRUE(b.Click(kCategory0)) << b.State()["game"].dump();
  ASSERT_TRUE(b.Until([&] {
    const json g = b.State()["game"];
    return g.value("boardState", "") == "BoardActive" && !g["board"].is_null();
  })) << b.State()["game"].dump()
      << b.C().Command({{"cmd", "tree"}, {"path", kCenter}}).dump().substr(0, 1500);
  // The state lists where each piece starts and belongs, so dragging along these pairs solves the
  // board. The copy is taken once and does not change while the pieces move.
  const json board = b.State()["game"]["board"];
  for (const json& p : board["placements"]) {
    (void)b.C().Command({{"cmd", "drag"}, {"from", p["startPoint"]}, {"to", p["endPoint"]}, {"steps", 6}});
    (void)b.C().Frames(1);
  }
  ASSERT_TRUE(b.Until([&] { return b.State()["game"].value("boardState", "") == "Completed"; }, 60))
      << b.State()["game"].dump().substr(0, 1500)
      << b.C().Command({{"cmd", "tree"}, {"path", kCenter}}).dump().substr(0, 800);
  ASSERT_TRUE(b.Until([&] { return b.Exists(kLevelVideo); }, 100))
      << b.State().dump() << b.C().Command({{"cmd", "tree"}, {"path", kCenter}}).dump().substr(0, 1500);
  (void)b.C().Frames(30);
  // Few settling frames, because the wait for the points follows directly.
  ASSERT_TRUE(b.Click(kLevelVideo, 5));
  ASSERT_TRUE(b.Until([&] { return b.Points() >= bStart + 200 + 500; })) << b.Log();
  // The 200 for binding is left out, as it bears no commission. With the level prize alone this is
  // 500.
  const int earned = b.Points() - bStart - 200;  // the level prize and any task prizes with it
  ASSERT_TRUE(b.Until([&] { return b.Exists(kLevelSure); }, 60));

  // A's next start claims the commission (10 % of B's earnings since binding) through the heartbeat.
  a.Restart(error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_TRUE(a.Until([&] { return a.Points() > aStart; })) << a.State().dump() << a.Log();
  const int aPoints = a.Points();
  EXPECT_LE(aPoints - aStart, earned / 10);
  // For 500 points in one earning the tenth is 50. If 500, 15 and 18 came separately it would be
  // 50 + 1 + 1 = 52 against 53 for the sum, hence the allowance of 2.
  EXPECT_GE(aPoints - aStart, earned / 10 - 2);  // each earning's tenth is rounded down
  ASSERT_TRUE(a.Enter());

  // A withdraws by e-mail: a mismatch is refused in the form and nothing is sent.
  ASSERT_TRUE(a.Click(kShop));
  a.Screenshot("cash-withdrawal.png");
  ASSERT_TRUE(a.Click(In("UICashWithdrawal", "Panel/btnShare")));
  ASSERT_TRUE(a.Until([&] { return a.Exists(In("UIShareQRView")); }));
  a.Screenshot("cash-share-qr.png");
  a.CloseAll();
  // The two addresses differ only in their ending. The form stays open after the refusal, so
  // correcting the second field is enough to send it.
  Withdraw(a, "a@example.com", "a@example.org", "cash-payout-form.png");
  ASSERT_TRUE(a.Message("Cash out failed"));
  ASSERT_TRUE(a.Type(In("UISendMailView", "Panel/ConfirmInput"), "a@example.com"));
  ASSERT_TRUE(a.Click(In("UISendMailView", "Panel/btnSend")));
  ASSERT_TRUE(a.Message("Cash out successfully. Your request is waiting for review.")) << a.Log();
  ASSERT_TRUE(a.Until([&] { return a.Points() == aPoints - 300000; }));  // held at once
  // Only the form is closed; the withdrawal view beneath it holds the records button used next.
  a.CloseView("UISendMailView");
  ASSERT_TRUE(a.OpenCashOutRecords());
  ASSERT_TRUE(a.Until([&] { return a.Shows(In("UIWithdrawalrRecord"), "Waiting for review"); }));
  a.CloseView("UIWithdrawalrRecord");

  ASSERT_EQ(Review({"approve:1"}), 0);
  // The records were closed before the decision and are opened anew, so the status shown comes
  // from after the approval.
  ASSERT_TRUE(a.OpenCashOutRecords("cash-points-records.png"));
  ASSERT_TRUE(a.Until([&] { return a.Shows(In("UIWithdrawalrRecord"), "Paid"); })) << a.Log();
  a.Screenshot("cash-records.png");
  a.CloseView("UIWithdrawalrRecord");
  a.CloseView("UICashWithdrawal");

  // A second request, rejected in the page, gives the points back exactly.
  Withdraw(a, "a@example.com", "a@example.com");
  ASSERT_TRUE(a.Message("Cash out successfully. Your request is waiting for review."));
  // The paid request and the one now held both count against the balance: 2 x 300000.
  ASSERT_TRUE(a.Until([&] { return a.Points() == aPoints - 600000; }));
  ASSERT_EQ(Review({"reject:2:Address not verified"}), 0);
  a.Restart(error);
  // The restart makes the client fetch its balance afresh. The rejected 300000 is back, while the
  // approved 300000 stays spent.
  ASSERT_TRUE(a.Until([&] { return a.Points() == aPoints - 300000; })) << a.State().dump();
}

}  // namespace
