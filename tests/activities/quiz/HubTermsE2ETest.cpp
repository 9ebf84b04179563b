// End to end, both programs real: the points hub's quiz and lottery cards
// open their screens. Two games submit numbers in a quiz term on the
// server's test clock; the clock passes the term's end, the server's
// scheduler settles it, each player sees the result once and then not
// again, and the winner's points arrive. A lottery term: coupons exchanged
// for every number, the server settles, the result and the winning record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/EconomyServerProcess.h"
#include "tests/support/GameDriver.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

namespace {

using nlohmann::json;

constexpr const char* kFace = "GameScene/Screens/Home/ButtonRedPacket/Panel";
// The prizes and the period go into the server's configuration and into the expected figures
// alike, so a change here keeps both in step.
constexpr int kQuizPrize = 5000;
constexpr int kRaidPrize = 700;
constexpr int kPeriod = 3600;

// The driver works on the game beside it, so it is built once the game has started, and it is
// declared second so that it is destroyed first. Players are kept on the heap, which keeps the
// game's address fixed.
struct Player {
  wstest::GameProcess game;
  std::unique_ptr<wstest::GameDriver> hands;
};

class HubTermsE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(wstest::SourceDir() + "/etc/economy-server.dev.json");
    json config = json::parse(in);
    m_token = config.value("adminToken", "");
    config["testServer"] = true;
    config["dayUtcOffsetMinutes"] = 0;
    config["limitedCond"]["advTriggerRate"] = 0.0;
    config["limitedCond"]["advInterstitialRate"] = 0.0;
    // The starting balance behind the quiz test's figures: 1000 less 100 for each number
    // submitted.
    config["initScore"] = 1000;
    config["tasks"] = json::array();  // no task prizes beside the terms' own amounts
    // A term takes up 3600 seconds, the last 600 of them a break, so numbers are taken for 3000
    // seconds. With "poolPercent" at 0 the prize is exactly the base prize, whatever was paid in.
    config["quiz"] = {
        {"periodSeconds", kPeriod}, {"breakSeconds", 600},     {"startSecondOfDay", 0}, {"cost", 100},
        {"countLimit", 5},          {"basePrize", kQuizPrize}, {"poolPercent", 0},      {"maxNumber", 9999},
        {"bucketSize", 1000}};
    // Five numbers and five daily tickets: one player can fill a whole term alone.
    config["raiders"] = {{"numberLimit", 5}, {"countLimit", 5}, {"prize", kRaidPrize}, {"dailyTickets", 5}};
    config["scheduler"] = {{"intervalMs", 50}};
    const std::string serverConfig = m_dir / "economy.json";
    // The unnamed stream is destroyed at the end of this statement, so the file is written and
    // closed before the server starts and reads it.
    std::ofstream(serverConfig) << config.dump();
    std::string error;
    ASSERT_TRUE(m_server.Start(m_dir.Path().string(), error, serverConfig)) << error;

    // A minute into a term: the terms start on the hour.
    const json clock = m_server.Admin("GET", "/admin/clock", m_token);
    ASSERT_EQ(clock.value("httpStatus", 0), 200) << clock.dump();
    const long long now = clock.value("now", 0LL);
    // Moves on to the next full hour and 60 seconds past it. With now = 7300, 7300 % 3600 is 100,
    // the shift is 3600 - 100 + 60 = 3560, and the clock reads 10860, which is 3 * 3600 + 60. The
    // shift is kept because the quiz test adds to it later.
    m_shift = kPeriod - now % kPeriod + 60;
    ASSERT_TRUE(m_server.ShiftClock(m_shift, m_token, error)) << error;

    std::ifstream cin(wstest::SourceDir() + "/etc/client.dev.json");
    json client = json::parse(cin);
    // Replaces the whole "game" section; the fixed seed makes the game's random choices
    // repeatable.
    client["game"] = {{"seed", 5}};
    m_clientConfig = m_dir / "client.json";
    std::ofstream(m_clientConfig) << client.dump();
  }

  // A new player's game, logged in, with the points hub open.
  std::unique_ptr<Player> Join(const std::string& name) {
    // Uses EXPECT throughout, because ASSERT needs a function that returns nothing. A failed start
    // is therefore recorded and the steps after it are still tried.
    auto p = std::make_unique<Player>();
    EXPECT_TRUE(p->game.Start(
        {"--config", m_clientConfig, "--server-list", m_server.ServerListUrl(), "--fixed-step-ms", "50"}))
        << p->game.Error();
    p->hands = std::make_unique<wstest::GameDriver>(p->game, m_dir / name);
    std::string error;
    EXPECT_TRUE(p->hands->LogIn(error)) << error;
    OpenHub(*p);
    return p;
  }
  void OpenHub(Player& p) {
    wstest::GameDriver& h = *p.hands;
    // Does nothing when the hub is already open, so it serves both the first visit and a return to
    // it.
    if (h.State()["wheel"].value("hubShown", false)) return;
    std::string error;
    ASSERT_TRUE(h.Click(std::string(kFace) + "/btnLottery", error, 10)) << error;
    ASSERT_TRUE(h.Until([&] { return h.State()["wheel"].value("hubShown", false); }, 40)) << h.State().dump();
  }
  void Click(wstest::GameDriver& h, const std::string& path, int settle = 4) {
    std::string error;
    ASSERT_TRUE(h.Click(path, error, settle)) << error;
  }
  // Turns the four rollers to `number` by dragging each one.
  void Dial(wstest::GameDriver& h, int number) {
    const std::string panel = h.PathOf("QuizActivity") + "/Panel/";
    const char* rollers[4] = {"Thousands", "Hundreds", "Tens", "Units"};
    // Splits the number into its four digits: 2100 gives 2, 1, 0, 0. The number must lie between 0
    // and 9999, or the first digit would not fit its roller.
    const int want[4] = {number / 1000, number / 100 % 10, number / 10 % 10, number % 10};
    for (int i = 0; i < 4; ++i) {
      // Reads the present digit afresh for each roller: with 2100 dialled, the second one is 2100
      // / 100 % 10 = 1.
      const int shown = h.State()["quiz"].value("dialled", -1) / static_cast<int>(std::pow(10, 3 - i)) % 10;
      int up = (want[i] - shown + 10) % 10;  // a drag up turns to the next digit
      // Takes the shorter way round the roller. From 9 to 1 is (1 - 9 + 10) % 10 = 2 steps on;
      // from 1 to 9 comes out as 8, which becomes 2 steps back.
      if (up > 5) up -= 10;
      std::string error;
      if (up != 0) {
        // One digit is 84 units of drag, and steps forward have a negative distance: 2 steps give
        // -168.
        ASSERT_TRUE(h.DragUp(panel + rollers[i], -84.0f * static_cast<float>(up), error)) << error;
      }
    }
    // Stops a roller that landed on the wrong digit here, before the number is submitted and paid
    // for.
    ASSERT_EQ(h.State()["quiz"].value("dialled", -1), number);
  }
  void Submit(Player& p, int number) {
    wstest::GameDriver& h = *p.hands;
    Dial(h, number);
    Click(h, h.PathOf("QuizActivity") + "/Panel/ButtonSubmit");
    ASSERT_TRUE(h.Until([&] { return h.Shown("QuizSubmitWindow"); }, 20)) << "the confirmation window";
    Click(h, h.PathOf("QuizSubmitWindow") + "/Button");
    ASSERT_TRUE(h.Until([&] {
      // Keeps a copy of the list, since both iterators must come from the same object and each
      // call of State() may return a new one.
      const json numbers = h.State()["quiz"]["numbers"];
      return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
    })) << h.State()["quiz"].dump();
  }
  // The prize's reward card over the result: shows the amount; OK closes it.
  void CollectPrize(wstest::GameDriver& h, int prize) {
    ASSERT_TRUE(h.Until([&] { return h.Shown("UILevelUpRedView"); }, 40));
    EXPECT_NE(h.TreeText("UILevelUpRedView").find(std::to_string(prize)), std::string::npos)
        << h.TreeText("UILevelUpRedView");
    Click(h, h.PathOf("btnSure"), 10);
    ASSERT_TRUE(h.Until([&] { return !h.Shown("UILevelUpRedView"); }, 40));
  }
  // The balance as the game shows it. A missing value gives -1, which cannot be mistaken for a
  // real balance.
  int Points(Player& p) { return p.hands->State()["cash"].value("points", -1); }
  // The balance as the server holds it, found through the player id in the game's state. It can
  // run ahead of the game's figure until the game hears of a prize.
  int ServerPoints(Player& p) {
    const int id = p.hands->State()["cash"].value("playerId", 0);
    return m_server.Admin("GET", "/admin/player?id=" + std::to_string(id), m_token).value("score", -1);
  }

  // Declared before the server, so the folder is removed after the server object is gone.
  wstest::TempDir m_dir{"ws-hub-terms-e2e"};
  wstest::EconomyServerProcess m_server;
  std::string m_token;
  std::string m_clientConfig;
  long long m_shift = 0;
};

TEST_F(HubTermsE2ETest, QuizTermSettledByTheServerShowsEachResultOnceAndPaysTheWinner) {
  auto a = Join("a");
  auto b = Join("b");
  for (Player* p : {a.get(), b.get()}) {
    wstest::GameDriver& h = *p->hands;
    ASSERT_TRUE(h.Until([&] { return h.Shown("QuizCard"); }, 60)) << h.State()["quiz"].dump();
    if (p == a.get()) {
      h.Frames(10);
      ASSERT_TRUE(h.Screenshot("points-hub.png"));
    }
    Click(h, h.PathOf("QuizCard") + "/BtnOpen", 10);
    ASSERT_TRUE(h.Until([&] { return h.Shown("QuizActivity"); }, 20));
  }
  Submit(*a, 1000);
  ASSERT_TRUE(a->hands->Screenshot("quiz.png"));
  Submit(*b, 2000);
  // The second number is submitted step by step instead of through Submit, to take a picture while
  // the confirmation window is open. It then waits for two numbers in the list.
  Dial(*b->hands, 2100);
  Click(*b->hands, b->hands->PathOf("QuizActivity") + "/Panel/ButtonSubmit");
  ASSERT_TRUE(b->hands->Until([&] { return b->hands->Shown("QuizSubmitWindow"); }, 20));
  ASSERT_TRUE(b->hands->Screenshot("quiz-submit.png"));
  Click(*b->hands, b->hands->PathOf("QuizSubmitWindow") + "/Button");
  ASSERT_TRUE(b->hands->Until([&] { return b->hands->State()["quiz"]["numbers"].size() == 2; }));
  EXPECT_EQ(Points(*a), 900) << "a submission costs the server's price";
  EXPECT_EQ(Points(*b), 800);

  // The average of 1000, 2000 and 2100 is 1700: 2000 is nearest, b wins.
  for (Player* p : {a.get(), b.get()}) {
    Click(*p->hands, p->hands->PathOf("QuizActivity") + "/Panel/Close");
    ASSERT_TRUE(p->hands->Until([&] { return !p->hands->Shown("QuizActivity"); }, 10));
  }
  std::string error;
  // The term was 60 seconds old, so this puts it at 3060: past the 3000 seconds in which numbers
  // are taken, and still short of the next term at 3600.
  ASSERT_TRUE(m_server.ShiftClock(m_shift + 3000, m_token, error)) << error;
  // Asks the server, not the game, because the game has not yet fetched the result. The numbers
  // lie 700, 300 and 400 away from the average, so b gets 800 + 5000 = 5800.
  ASSERT_TRUE(b->hands->Until([&] { return ServerPoints(*b) == 800 + kQuizPrize; }, 200))
      << "the scheduler settles";
  EXPECT_EQ(ServerPoints(*a), 900);
  // The hub shown again asks for the quiz, and the server has a result to show.
  for (Player* p : {a.get(), b.get()}) {
    wstest::GameDriver& h = *p->hands;
    Click(h, h.PathOf("DrawMainManager") + "/Card/Close");
    ASSERT_TRUE(h.Until([&] { return !h.State()["wheel"].value("hubShown", true); }, 10));
    OpenHub(*p);
    ASSERT_TRUE(h.Until([&] { return h.State()["quiz"].value("resultPending", false); }, 60))
        << h.State()["quiz"].dump();
  }

  for (Player* p : {a.get(), b.get()}) {
    SCOPED_TRACE(p == b.get() ? "winner" : "loser");
    wstest::GameDriver& h = *p->hands;
    Click(h, h.PathOf("QuizCard") + "/BtnOpen", 10);
    ASSERT_TRUE(h.Until([&] { return h.Shown("LotteryResult"); }, 60)) << h.State()["quiz"].dump();
    const std::string result = h.PathOf("LotteryResult") + "/Panel/";
    EXPECT_EQ(h.TextAt(result + "Result"), "1700");
    EXPECT_EQ(h.TextAt(result + "Title"), p == b.get() ? "Bingo" : "You failed.");
    EXPECT_EQ(Points(*p), p == b.get() ? 800 + kQuizPrize : 900)
        << "the winner's points arrive" << h.LogTail(3000);
    // The reward card lies over the result and must be closed before the result's own button can
    // be pressed.
    if (p == b.get()) CollectPrize(h, kQuizPrize);
    if (p == b.get()) {
      h.Frames(60);  // the points' pop tip flies off
      ASSERT_TRUE(h.Screenshot("quiz-result.png"));
    }
    Click(h, h.PathOf("LotteryResult") + "/Panel/BtnOk");
    ASSERT_TRUE(h.Until([&] { return !h.Shown("LotteryResult"); }, 10));
    Click(h, h.PathOf("QuizActivity") + "/Panel/Close");
    Click(h, h.PathOf("QuizCard") + "/BtnOpen", 10);
    ASSERT_TRUE(h.Until([&] { return h.Shown("QuizActivity"); }, 20));
    // The result must not come back, so the reopened screen gets 40 frames in which a second
    // showing would appear.
    h.Frames(40);
    EXPECT_FALSE(h.Shown("LotteryResult")) << "shown once";
  }
}

TEST_F(HubTermsE2ETest, LotteryTermFromCouponsToTheWinningRecord) {
  auto p = Join("raider");
  wstest::GameDriver& h = *p->hands;
  ASSERT_TRUE(h.Until([&] { return h.Shown("RaidersCard"); }, 60)) << h.State()["raiders"].dump();
  EXPECT_EQ(h.TextAt(h.PathOf("RaidersCard") + "/TextProgress"), "Numbers taken: 0/5")
      << h.FindName("TextProgress").dump() << h.TreeText("RaidersCard");
  Click(h, h.PathOf("RaidersCard") + "/BtnOpen", 10);
  ASSERT_TRUE(h.Until([&] { return h.Shown("RaidersActivity"); }, 20));
  EXPECT_EQ(h.State()["cash"].value("tickets", -1), 5);
  ASSERT_TRUE(h.Screenshot("raiders.png"));

  // Five coupons for the term's five numbers: the term is full and settles.
  const int before = ServerPoints(*p);
  Click(h, h.PathOf("RaidersActivity") + "/Panel/BtnConsecutive");
  ASSERT_TRUE(h.Until([&] { return h.State()["cash"].value("tickets", -1) == 0; }, 60)) << h.State().dump();
  ASSERT_TRUE(h.Until([&] { return ServerPoints(*p) == before + kRaidPrize; }, 200))
      << "the scheduler settles";
  // This window may or may not be open at this moment, so it is closed only if it is there.
  if (h.Shown("RaidersExchanger")) Click(h, h.PathOf("RaidersExchanger") + "/Panel/BtnOk");

  // The screen shown again brings the previous term's result.
  Click(h, h.PathOf("RaidersActivity") + "/Panel/Close");
  Click(h, h.PathOf("RaidersCard") + "/BtnOpen", 10);
  ASSERT_TRUE(h.Until([&] { return h.Shown("RaidersLotteryResult"); }, 100)) << h.State()["raiders"].dump();
  CollectPrize(h, kRaidPrize);
  ASSERT_TRUE(h.Screenshot("raiders-result.png"));
  const std::string result = h.PathOf("RaidersLotteryResult") + "/Panel/";
  EXPECT_EQ(h.TextAt(result + "Title"), "Bingo");
  // The player holds all five numbers of the term, so whichever one is drawn, the title above must
  // say "Bingo".
  EXPECT_EQ(h.TextAt(result + "MyNumbers"), "000 001 002 003 004");
  const std::string winning = h.TextAt(result + "Number");
  // The drawn number is not known beforehand, so it is just kept for the record. It must not be
  // empty: a search for an empty string succeeds in any text, and the last check would then prove
  // nothing.
  ASSERT_FALSE(winning.empty());
  Click(h, result + "BtnOk");
  ASSERT_TRUE(h.Until([&] { return !h.Shown("RaidersLotteryResult"); }, 20));
  if (h.Shown("RaidersExchanger")) Click(h, h.PathOf("RaidersExchanger") + "/Panel/BtnOk");

  // The winning record lists the term with its number.
  Click(h, h.PathOf("RaidersActivity") + "/Panel/BtnHistory", 10);
  const std::string history = h.PathOf("RaidersHistory");
  ASSERT_TRUE(h.Until([&] { return h.Shown("RaidersHistory"); }, 20))
      << h.FindName("RaidersExchanger").dump();
  Click(h, history + "/Panel/TabRecently", 10);
  ASSERT_TRUE(h.Until([&] { return h.TreeText("RaidersHistory").find(winning) != std::string::npos; }, 100))
      << h.TreeText("RaidersHistory");
}

}  // namespace
