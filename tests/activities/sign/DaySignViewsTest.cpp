// The seven-day sign-in views, headless on a fixed 0.1 s step, against a
// fake server client whose server time the test sets.
#include <gtest/gtest.h>

#include "activities/sign/DaySignViews.h"
#include "activities/sign/SevenDayRewards.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/DataManager.h"
#include "storage/UserDefault.h"
#include "tests/net/support/FakeClient.h"
#include "tests/ui/TestEngine.h"
#include "ui/ViewContoller.h"

namespace {

using wsnet::DataManager;

// Builds the JSON of one task. Just the id, prize, count and finish count vary; Task(52008, 800,
// 1, 0) is a task with prize 800 that is done 0 times out of 1.
std::string Task(int id, int prize, int count, int finish) {
  return R"({"taskId":)" + std::to_string(id) + R"(,"preTaskId":0,"prize":)" + std::to_string(prize) +
         R"(,"taskCount":)" + std::to_string(count) + R"(,"taskFinishCount":)" + std::to_string(finish) +
         R"(,"status":0,"target":[{"targetType":100,"targetId":2008,"targetExtra":0,"targetCount":1,)"
         R"("targetFinishCount":0,"leftFinishCount":0}]})";
}

// Fixture with the canvas and a logged-in fake client. The reward list is static, so it is cleared
// before and after each test. At 0.1 s per frame, animations advance by the same amount on every
// run.
class DaySignViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SevenDayRewards::Clear();
    engine = testing_ui::MakeEngine(0.1f);
    ASSERT_NE(engine, nullptr);
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
    LocalizeUtil::Reload();
    net = std::make_unique<wsnet::test::FakeClient>();
    net->LogIn(wsnet::test::LoginReply(20000, 5));
    ViewContoller::SetEntryCheck([] { return true; });
    DaySignViews::Register();
    ASSERT_NE(ViewContoller::CreateCanvas(engine->Root()), nullptr);
    engine->RunFrame();
    controller = ViewContoller::instance();
    ASSERT_NE(controller, nullptr);
    // Drops the requests recorded during start-up, so that later searches see just what the test
    // itself caused.
    net->transport.Clear();
  }
  void TearDown() override {
    // The entry check is static and would outlast the test, so it is emptied. The engine, with its
    // views, then goes before the client.
    ViewContoller::SetEntryCheck({});
    engine.reset();
    net.reset();
    SevenDayRewards::Clear();
  }
  // Replaces the client's tasks, then clears the reward list so that it is built from the new ones
  // when next asked for. The parsed dictionary stays alive while its list is read. A failed
  // assertion here leaves this helper but not the calling test.
  void SetTasks(const std::string& json) {
    auto dict = wsnet::ReplyDict::Parse(R"({"l":)" + json + "}");
    net->client->taskLisk.clear();
    ASSERT_TRUE(net->client->SetTaskList(*dict->List("l")));
    SevenDayRewards::Clear();
  }
  // Sets the stored day count and last sign time, then hands over the server's time. InitSignTimes
  // is passed just the current time, so the two stored values must be in place first.
  void Streak(int days, const std::string& last, const std::string& now) {
    UserDefault::getInstance().setIntegerForKey(DataManager::SEVEN_DAY_SIGN, days);
    UserDefault::getInstance().setStringForKey("LastSignTime", last);
    DataManager::InitSignTimes(now);
  }
  // Gives null when the view under this id has another type, so callers check the result before
  // using it.
  template <typename View>
  View* Top(ENUM_VIEWS id) {
    return dynamic_cast<View*>(controller->GetView(id));
  }
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<wsnet::test::FakeClient> net;
  ViewContoller* controller = nullptr;
};

TEST_F(DaySignViewsTest, TheRewardListFollowsTheCashTasks) {
  // With 52007 open, day 7 is cash and day 6 takes the 800 from 52008. Once 52007 is done, day 7
  // becomes a red packet of 800 too. Without 52008, day 6 falls back to 100 and day 7 stays cash,
  // even though 52007 is done.
  struct Case {
    const char* what;
    std::string tasks;
    ResKey day6, day7;
    int amount6, amount7;
  } cases[] = {
      {"no tasks", "[]", ResKey::Redpack, ResKey::Redpack, 100, 100},
      {"cash day open", "[" + Task(52007, 0, 1, 0) + "," + Task(52008, 800, 1, 0) + "]", ResKey::Redpack,
       ResKey::MoneyPage, 800, 0},
      {"cash day taken", "[" + Task(52007, 0, 1, 1) + "," + Task(52008, 800, 1, 0) + "]", ResKey::Redpack,
       ResKey::Redpack, 800, 800},
      {"cash day without 52008", "[" + Task(52007, 0, 1, 1) + "]", ResKey::Redpack, ResKey::MoneyPage, 100, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetTasks(c.tasks);
    const auto list = SevenDayRewards::Build(net->client.get());
    ASSERT_EQ(list.size(), 7u);
    // Day 1 is the same 1000 coins in all four cases; only indexes 5 and 6, days six and seven,
    // depend on the tasks.
    EXPECT_EQ(list[0].key, ResKey::Coin);
    EXPECT_EQ(list[0].amount, 1000);
    EXPECT_EQ(list[5].key, c.day6);
    EXPECT_EQ(list[5].amount, c.amount6);
    EXPECT_EQ(list[6].key, c.day7);
    EXPECT_EQ(list[6].amount, c.amount7);
  }
}

TEST_F(DaySignViewsTest, ClosingTheRewardViewSignsTheDayAndShowsTheRound) {
  // Three days signed, the last one on the date before now, so today is still open.
  Streak(3, "2026-12-22 20:00:00", "2026-12-23 09:00:00");
  ASSERT_FALSE(DataManager::IsTodaySigned());
  controller->CreateView(ENUM_VIEWS::DaySignedRewardView);
  auto* reward = Top<DaySignRewardGetShowView>(ENUM_VIEWS::DaySignedRewardView);
  ASSERT_NE(reward, nullptr);
  // Days count from 0 here: after three signed days, index 3 is the fourth day, and signing it
  // raises the stored count to 4.
  EXPECT_EQ(reward->ShownDay(), 3);
  EXPECT_EQ(reward->labFirst->GetText(), LocalizeUtil::GetText("GetCoinInCome", std::vector<std::string>{"5,000"}));
  // Closing is what signs: it raises the stored count and opens the round view looked up below.
  reward->CloseView();
  EXPECT_TRUE(DataManager::IsTodaySigned());
  EXPECT_EQ(UserDefault::getInstance().getIntegerForKey(DataManager::SEVEN_DAY_SIGN, 0), 4);
  EXPECT_EQ(net->transport.Find("event.php"), -1) << "a coin day reports nothing";

  auto* round = Top<UIDaySignView>(ENUM_VIEWS::DaySignedView);
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->labHeader->GetText(), "Days signed in a row: 4") << "the day count is marked up in colour";
  for (int day = 0; day < 3; ++day) EXPECT_TRUE(round->DaySigned(day)) << day;
  EXPECT_FALSE(round->DaySigned(3)) << "today's mark fills in over 2 s";
  // Half a second longer than the fill takes, so the mark is complete whatever frame it started
  // on.
  testing_ui::RunSeconds(*engine, 2.5f);
  EXPECT_TRUE(round->DaySigned(3));
  for (int day = 4; day < 7; ++day) EXPECT_FALSE(round->DaySigned(day)) << day;
}

TEST_F(DaySignViewsTest, TheRedPacketDaysReportToTheServer) {
  SetTasks("[" + Task(52007, 0, 1, 0) + "," + Task(52008, 800, 1, 0) + "]");
  struct Case {
    // After five signed days comes the sixth, reported as 2009; after six comes the seventh,
    // reported as 2008. The cash day runs last, as the checks after the loop look at what it
    // leaves behind.
    int streak, eventId;
  } cases[] = {{5, 2009}, {6, 2008}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.eventId);
    // Sets the last sign time back to the day before. Without this the second case would find
    // today already signed by the first.
    Streak(c.streak, "2026-12-22 20:00:00", "2026-12-23 09:00:00");
    controller->CreateView(ENUM_VIEWS::DaySignedRewardView);
    auto* reward = Top<DaySignRewardGetShowView>(ENUM_VIEWS::DaySignedRewardView);
    ASSERT_NE(reward, nullptr);
    reward->CloseView();
    const std::string body = net->JsonTo("event.php");
    EXPECT_NE(body.find(R"("targetType":100,"targetId":)" + std::to_string(c.eventId)), std::string::npos) << body;
    // The next case must find its own request and not this one.
    net->transport.Clear();
    if (auto* round = Top<UIDaySignView>(ENUM_VIEWS::DaySignedView)) round->CloseView();
    engine->RunFrame();
  }
  // The task began with a finish count of 0, so the 1 comes from closing the seventh day's view.
  EXPECT_EQ(net->client->GetTaskData(52007)->taskFinishCount, 1) << "the cash day marks its task done";
  EXPECT_EQ(SevenDayRewards::List()[6].key, ResKey::Redpack) << "and the list is built again";
}

TEST_F(DaySignViewsTest, ASignedDayOpensTheRoundWithoutAnimation) {
  // The last sign time and now share a date, so today is already signed and a count of 2 covers
  // indexes 0 and 1.
  Streak(2, "2026-12-23 08:00:00", "2026-12-23 09:00:00");
  ViewParams params;
  // The flag is passed as text, not as a bool. With it the marks must be there at once: no frame
  // runs between creating the view and checking them.
  params.Set("isSigned", "true");
  params.Set("curDay", DataManager::GetCurSignDay());
  controller->CreateView(ENUM_VIEWS::DaySignedView, params);
  auto* round = Top<UIDaySignView>(ENUM_VIEWS::DaySignedView);
  ASSERT_NE(round, nullptr);
  EXPECT_TRUE(round->DaySigned(0));
  EXPECT_TRUE(round->DaySigned(1));
  EXPECT_FALSE(round->DaySigned(2));
}

}  // namespace
