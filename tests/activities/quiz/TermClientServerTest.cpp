// End to end without a window: the game's own server client and the quiz
// and raid screens (headless engine) against a real economy server on a
// test clock. Two players take part in a quiz term and in a lottery term;
// the server's scheduler settles each; each player sees the result once,
// and the winner's points arrive.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "activities/quiz/LotteryResultManager.h"
#include "activities/quiz/QuizActivityManager.h"
#include "activities/quiz/QuizData.h"
#include "activities/quiz/QuizViews.h"
#include "activities/quiz/ScrollDragManager.h"
#include "activities/raiders/RaidersData.h"
#include "activities/raiders/RaidersLotteryResultManager.h"
#include "activities/raiders/RaidersViewaManager.h"
#include "activities/raiders/RaidersViews.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "net/DataManager.h"
#include "net/NetTimedCalls.h"
#include "net/RedPacketData.h"
#include "storage/LocalSaveMgr.h"
#include "storage/UserDefault.h"
#include "tests/net/support/LoopbackTransport.h"
#include "tests/net/support/Recorders.h"
#include "tests/server/TestServer.h"
#include "tests/ui/TestEngine.h"
#include "ui/CommonWindowManager.h"

namespace {

using wsnet::RedPacketData;

// Server settings with amounts that can be worked out by hand, so that the tests can compare exact
// balances.
nlohmann::ordered_json Config() {
  auto c = wstest::TestConfigJson();
  // A 3600 second period with a 600 second break leaves 50 minutes for guessing, which is the time
  // the quiz test advances. With a pool share of 0 the prize is exactly the base of 5000, however
  // many guesses were paid.
  c["quiz"] = {
      {"periodSeconds", 3600}, {"breakSeconds", 600}, {"cost", 100}, {"basePrize", 5000}, {"poolPercent", 0}};
  // Five numbers fill a raid term: one from the first player and four from the second complete it.
  c["raiders"] = {{"numberLimit", 5}, {"countLimit", 5}, {"prize", 700}, {"dailyTickets", 5}};
  // The scheduler wakes every 10 ms, so a term whose time has come is settled well within the wait
  // of WaitFor.
  c["scheduler"] = {{"intervalMs", 10}};
  c["sessionTtlSeconds"] = 86400;
  c["tasks"] = nlohmann::ordered_json::array();  // no task prizes beside the terms' own amounts
  return c;
}

// One player's game: the server client on real HTTP, and the two screens.
struct Player {
  // These five objects are handed to the client by address. They are declared before it, so they
  // are destroyed after it.
  wsnet::test::LoopbackTransport transport;
  wsnet::NetTimedCalls timed;
  wsnet::test::RecordingViews views;
  wsnet::test::RecordingAttribution attribution;
  wsnet::test::RecordingCash cash;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<RedPacketData> client;
  QuizActivityManager* quiz = nullptr;
  RaidersViewaManager* raid = nullptr;

  // Clears the saved values and the static quiz, raid and data state first, so that each Player
  // starts like a freshly installed game and only the device id ties it to its account. That state
  // is shared by the process, so two players must not be alive at once; the tests put each in its
  // own scope.
  Player(int port, const std::string& device) {
    UserDefault::UseMemoryStore();
    wsnet::DataManager::Reset();
    LocalSaveMgr::isDataBack = false;
    QuizData::Reset();
    RaidersData::Reset();
    engine = testing_ui::MakeEngine();
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
    LocalizeUtil::Reload();
    wsnet::RedPacketSettings s;
    s.serverListUrl = "http://127.0.0.1:" + std::to_string(port) + "/usercenter/getserverlist.php";
    s.officialChannelId = "official-ch";
    s.testChannelId = "test-ch";
    s.EncryptPWD = wstest::kTestPass;
    s.appId = wstest::kAppId;
    s.version = "1.0";
    s.deviceId = device;
    client = RedPacketData::Create(std::move(s), {&transport, &timed, &views, &attribution, &cash});
    // Lets the login finish before the screens are built.
    Settle();
    QuizViews::Register();
    RaidersViews::Register();
    quiz = QuizActivityManager::Create(engine->Root());
    raid = RaidersViewaManager::Create(engine->Root());
    EXPECT_NE(quiz, nullptr);
    EXPECT_NE(raid, nullptr);
    engine->RunFrame();
  }
  ~Player() {
    // The screens go before the client they talk to.
    engine.reset();
    client.reset();
  }
  // Runs the client until it is quiet. Replies are pumped, then the timed calls move on by 0.1
  // seconds; as these can start new requests, the loop ends only if nothing is in flight after
  // such a step. Fifty rounds cap it at 5 simulated seconds, so a call that keeps repeating cannot
  // hang the test.
  void Settle() {
    for (int i = 0; i < 50; ++i) {
      while (transport.WaitOne()) transport.Pump();
      timed.Advance(0.1);
      if (transport.InFlight() == 0) break;
    }
    while (transport.WaitOne()) transport.Pump();
  }
  // The first Settle brings the term data in before the screen opens, the second completes
  // whatever opening it has sent.
  void ShowQuiz() {
    QuizData::SendGetQuizRequest();
    Settle();
    quiz->GetGameObject().SetActive(true);
    engine->RunFrame();
    Settle();
  }
  void HideQuiz() {
    quiz->GetGameObject().SetActive(false);
    engine->RunFrame();
  }
  void Submit(int number) {
    // 2100 is split into 2, 1, 0, 0, from thousands to units, in the order of the rollers.
    const int digits[4] = {number / 1000, number / 100 % 10, number / 10 % 10, number % 10};
    for (int i = 0; i < 4; ++i) quiz->_ScrollDragManager[static_cast<std::size_t>(i)]->SetNumber(digits[i]);
    // This only opens the confirmation; the request leaves with the next call.
    quiz->SendButtonCallBack();
    quiz->WindowCallBack();  // the confirmation window's button
    Settle();
  }
};

// Polls in real time, 300 times with 10 ms between, so it gives up after about 3 seconds. The
// condition runs again and again and must be harmless to repeat.
bool WaitFor(const std::function<bool()>& condition) {
  for (int i = 0; i < 300; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(TermClientServerTest, QuizTermFromSubmissionsToEachPlayersResultShownOnce) {
  wstest::TestServer server(wstest::Backend::Sqlite, Config());
  ASSERT_TRUE(server.Ok()) << server.Error();
  int idA = 0, idB = 0;
  {
    Player a(server.Port(), "e2e-a");
    ASSERT_TRUE(a.client->IsLogin());
    idA = a.client->GetPalyerId();
    a.ShowQuiz();
    a.Submit(1000);
    // One guess at 100 from the starting 1000.
    EXPECT_EQ(a.client->GetAP(), 900);
    EXPECT_EQ(QuizData::GetQuizData().numberList, (std::vector<int>{1000}));
    EXPECT_EQ(a.quiz->_TextQuizeNum->GetText(), "  1000");
  }
  {
    Player b(server.Port(), "e2e-b");
    idB = b.client->GetPalyerId();
    b.ShowQuiz();
    b.Submit(2000);
    b.Submit(2100);
    // The count covers both players: one guess from the first and two from this one.
    EXPECT_EQ(b.quiz->_TextPerson->GetText(), "3");
  }
  // The draw: average of 1000, 2000, 2100 is 1700; 2000 is nearest.
  server.Advance(50 * 60);
  // 5100 / 3 = 1700, and the distances are 700, 300 and 400. The second player paid for two
  // guesses, 1000 - 200 = 800, and gains 5000. The settlement runs inside the server, so the
  // balance is polled and not read once.
  ASSERT_TRUE(WaitFor([&] {
    return server.AdminJson("GET", std::string("/admin/player?appId=") + wstest::kAppId + "&deviceId=e2e-b")
               .value("score", 0) == 800 + 5000;
  }));
  // Both players come back as new Player objects; the device id leads each to its old account.
  for (const char* device : {"e2e-a", "e2e-b"}) {
    SCOPED_TRACE(device);
    Player p(server.Port(), device);
    const bool winner = p.client->GetPalyerId() == idB;
    EXPECT_EQ(p.client->GetAP(), winner ? 5800 : 900) << "the login carries the balance";
    p.ShowQuiz();
    auto* result = p.quiz->_LotteryResultManager;
    ASSERT_TRUE(result->GetGameObject().ActiveSelf());
    EXPECT_EQ(result->labTitle->GetText(), winner ? "Bingo" : "You failed.");
    EXPECT_EQ(result->labResult->GetText(), "1700");
    result->Close();
    // Reopening asks the server for the term again, so this also proves that the server no longer
    // reports a settlement for this player.
    p.HideQuiz();
    p.ShowQuiz();
    EXPECT_FALSE(result->GetGameObject().ActiveSelf()) << "shown once";
  }
  // With equal ids the winner check above would have been true for both devices.
  EXPECT_NE(idA, idB);
}

TEST(TermClientServerTest, LotteryTermFromCouponsToTheWinningRecord) {
  wstest::TestServer server(wstest::Backend::Sqlite, Config());
  ASSERT_TRUE(server.Ok()) << server.Error();
  server.Advance(2);  // the first raid at 08:00:02
  {
    Player a(server.Port(), "raid-a");
    // No request is made by hand here: activating the raid screen is enough to make it load the
    // term.
    a.raid->GetGameObject().SetActive(true);
    a.engine->RunFrame();
    a.Settle();
    EXPECT_EQ(a.client->GetTicketCount(), 5);
    a.raid->OneButton();
    a.Settle();
    EXPECT_EQ(a.client->GetTicketCount(), 4);
    EXPECT_EQ(a.raid->_TextNumbers->GetText(), "000");
  }
  // 2 + 298 seconds put the clock at 08:05:00, which enters the draw as 80500.
  server.Advance(298);  // the last raid at 08:05:00
  {
    Player b(server.Port(), "raid-b");
    b.raid->GetGameObject().SetActive(true);
    b.engine->RunFrame();
    b.Settle();
    EXPECT_EQ(b.raid->ConsecutiveCount(), 5);
    b.raid->ContinuityBtn();  // asks for 5, only 4 are left: the server says so
    b.Settle();
    EXPECT_TRUE(b.raid->_Windows->GetGameObject().ActiveSelf());
    EXPECT_EQ(b.client->GetTicketCount(), 5) << "a refused raid costs nothing";
    // One at a time these take the numbers 001 to 004, the last ones free, and so fill the term.
    for (int i = 0; i < 4; ++i) {
      b.raid->OneButton();
      b.Settle();
    }
    EXPECT_EQ(b.client->GetTicketCount(), 1);
  }
  // 80002 x 80500 = 6440161000: 161 modulo 5 numbers is 1, held by b.
  ASSERT_TRUE(WaitFor([&] {
    return server.AdminJson("GET", std::string("/admin/player?appId=") + wstest::kAppId + "&deviceId=raid-b")
               .value("score", 0) == 1000 + 700;
  }));
  // A new login, as the first object ended before the draw.
  Player b(server.Port(), "raid-b");
  b.raid->GetGameObject().SetActive(true);
  b.engine->RunFrame();
  b.Settle();
  ASSERT_TRUE(b.raid->_Result->GetGameObject().ActiveSelf());
  EXPECT_EQ(b.raid->_Result->labTitle->GetText(), "Bingo");
  EXPECT_EQ(b.raid->_Result->labNumber->GetText(), "1");
  EXPECT_EQ(b.raid->_Result->labMyNumbers->GetText(), "001 002 003 004");
  EXPECT_EQ(b.client->GetAP(), 1700);
  // The winners' list has its own request; false asks for the records of all players.
  RaidersData::SendGetCatchWinRecordRequest(false);
  b.Settle();
  ASSERT_EQ(RaidersData::GetAllPlayerHistoryData().size(), 1u);
  EXPECT_EQ(RaidersData::GetAllPlayerHistoryData()[0].playerId, b.client->GetPalyerId());
  EXPECT_EQ(b.raid->_TextProgress->GetText(), "0/5") << "the next term is open";
}

}  // namespace
