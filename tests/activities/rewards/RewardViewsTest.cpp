// The reward views driven headless through the view controller.

#include <gtest/gtest.h>

#include "activities/rewards/ScoreVideoButton.h"
#include "activities/rewards/UIReborn.h"
#include "activities/rewards/UITaskCell.h"
#include "activities/rewards/UITaskView.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/activities/rewards/RewardTestKit.h"
#include "ui/kit/MoneyPopTip.h"
#include "ui/kit/RewardText.h"

namespace {

using rewardtest::CashViewTest;
using rewardtest::Task;

// Returns a marker instead of failing when the view or the text is absent, so the comparison in
// the test fails with a message that says which one it was.
std::string TextAt(engine::GameObject* root, const std::string& path) {
  if (root == nullptr) return "<no view>";
  engine::GameObject* o = root->FindRecursive(path);
  auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
  return text ? text->GetText() : "<no text " + path + ">";
}

using MoneyPopTipTest = CashViewTest;

TEST_F(MoneyPopTipTest, TipsOnScreenTogetherStackDownwardsAndTheNextStartsAtTheTopAgain) {
  // The index is static and outlives a test, so it is set back before positions are counted from
  // it.
  MoneyPopTip::PosIndex = 0;
  std::vector<MoneyPopTip*> tips = {MoneyPopTip::ShowAddMoney(500), MoneyPopTip::ShowAddMoney("+1 box"),
                                    MoneyPopTip::ShowAddCatchTip(2)};
  ASSERT_NE(tips[2], nullptr);
  EXPECT_EQ(MoneyPopTip::PosIndex, 3);
  EXPECT_FALSE(MoneyPopTip::isAnimationFinish);
  Run(1.0f);
  // Each tip sits 100 units below the one before: index 0 at 0, index 1 at -100, index 2 at -200.
  // The half unit of tolerance allows for the movement's rounding.
  const float expected[] = {0, -100, -200};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(tips[i]->GetGameObject().Transform().anchoredPosition.y, expected[i], 0.5f);
  }
  EXPECT_EQ(tips[0]->labScore->GetText(), "500");
  // The tip made from a string hides the picture and writes to labReward, while the other two
  // write to labScore.
  EXPECT_FALSE(tips[1]->imgRed->GetGameObject().ActiveSelf());
  EXPECT_EQ(tips[1]->labReward->GetText(), "+1 box");
  EXPECT_EQ(tips[2]->labScore->GetText(), "Raid Coupon +2");
  // After 2.2 seconds in all the three tips are gone. Only then does the index return to 0, which
  // is why the next tip starts at the top.
  Run(1.2f);
  EXPECT_EQ(MoneyPopTip::PosIndex, 0);
  EXPECT_TRUE(MoneyPopTip::isAnimationFinish);
  EXPECT_EQ(controller->centerContainer->ChildCount(), 0u);

  MoneyPopTip* next = MoneyPopTip::ShowAddAmount(1.5);
  ASSERT_NE(next, nullptr);
  Run(1.0f);
  EXPECT_NEAR(next->GetGameObject().Transform().anchoredPosition.y, 0.0f, 0.5f);
  EXPECT_EQ(next->labScore->GetText(), LocalizeUtil::GetText("about_amount_yuan", "1.50"));
}

using TaskViewTest = CashViewTest;

TEST_F(TaskViewTest, ShowsTheServersTasksWithTheirStatesAndFollowsTheList) {
  // Four tasks go in and two rows come out, in the order of the list. Task 52009 with status 2 and
  // task 52003 with target 2005 get no row.
  SetTasks("[" + Task(52001, 500, 1, 1001, 10, 10) + "," + Task(52002, 1000, 0, 1005, 1, 3) + "," +
           Task(52009, 200, 2, 1001) + "," + Task(52003, 800, 0, 2005) + "]");
  engine::GameObject* view = controller->CreateView(ENUM_VIEWS::TASK_VIEW);
  ASSERT_NE(view, nullptr);
  auto* taskView = view->GetComponent<UITaskView>();
  ASSERT_NE(taskView, nullptr);
  ASSERT_EQ(taskView->Cells().size(), 2u);
  const UITaskCell& done = *taskView->Cells()[0];
  EXPECT_EQ(done.textName->GetText(), "Spin 10 times");
  EXPECT_EQ(done.textCount->GetText(), "10/10");
  EXPECT_TRUE(done.imageOver->ActiveSelf());
  EXPECT_EQ(done.textReward->GetText(),
            LocalizeUtil::GetText("Text_exchange_tip_ap", std::vector<std::string>{"500", ""}));
  const UITaskCell& running = *taskView->Cells()[1];
  EXPECT_EQ(running.textCount->GetText(), "1/3");
  EXPECT_FALSE(running.imageOver->ActiveSelf());
  EXPECT_NEAR(running.progress->fillAmount, 1.0f / 3, 1e-4);
  EXPECT_EQ(taskView->labPoints->GetText(), "12345");
  // The money text is the points divided by 10000 with two decimals: 12345 gives 1.23.
  EXPECT_EQ(taskView->labMoney->GetText(), LocalizeUtil::GetText("Text_exchange_rmb", "1.23"));
  EXPECT_FALSE(taskView->templateRow->ActiveSelf());

  // A new task list redraws the open view.
  SetTasks("[" + Task(52002, 1000, 1, 1005, 3, 3) + "]");
  engine->RunFrame();
  ASSERT_EQ(taskView->Cells().size(), 1u);
  // done and running were taken from the rows of the old list, so the cells are fetched again
  // after the redraw.
  EXPECT_EQ(taskView->Cells()[0]->textCount->GetText(), "3/3");
  EXPECT_TRUE(taskView->Cells()[0]->imageOver->ActiveSelf());

  ViewContoller::CloseView(ENUM_VIEWS::TASK_VIEW);
  engine->RunFrame();
  // The view is closed, so this passes only if the change of the list no longer reaches it.
  SetTasks("[]");  // nobody listens any more
}

// A row whose task is done elsewhere (the wheel, sharing) offers Go while the
// task is open, and only once that view is in the build; it opens that view.
TEST_F(TaskViewTest, GoLeadsToTheTasksViewOnlyWhenItIsBuilt) {
  class StandIn : public UIBaseView {};
  // A builder in the form the controller takes: it adds its object under the given parent and
  // returns it. An empty view is enough, since the test only asks whether it was opened.
  const auto standIn = [](engine::GameObject& parent) {
    engine::GameObject& root = parent.AddChild("StandIn");
    root.AddComponent<StandIn>();
    return &root;
  };
  struct Case {
    const char* what;
    std::string task;
    // Empty for a task that leads to no view, such as login. Such a row must not offer Go in
    // either pass.
    std::optional<ENUM_VIEWS> view;  // where Go leads
    bool open;                       // the task is still open
  };
  const Case cases[] = {
      {"spin, open", Task(52001, 500, 0, 1001, 2, 10), ENUM_VIEWS::WheelLuckyView, true},
      {"spin, done", Task(52001, 500, 1, 1001, 10, 10), ENUM_VIEWS::WheelLuckyView, false},
      {"sharing, open", Task(52002, 1000, 0, 1005, 1, 3), ENUM_VIEWS::Share, true},
      {"daily share task", Task(50010, 1000, 0, 1005, 0, 3), ENUM_VIEWS::Share, true},
      {"login", Task(52007, 100, 0, 1000, 0, 1), std::nullopt, true},
  };
  for (const auto& c : cases) {
    for (const bool built : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (built ? ", view built" : ", view not built"));
      if (built && c.view) ViewContoller::RegisterBuilder(*c.view, standIn);
      SetTasks("[" + c.task + "]");
      engine::GameObject* view = controller->CreateView(ENUM_VIEWS::TASK_VIEW);
      ASSERT_NE(view, nullptr);
      auto* taskView = view->GetComponent<UITaskView>();
      ASSERT_EQ(taskView->Cells().size(), 1u);
      UITaskCell& cell = *taskView->Cells()[0];
      ASSERT_NE(cell.btnGo, nullptr);
      // All three conditions are needed. "spin, done" has a view and a builder in the second pass,
      // but open is false, so Go stays hidden.
      const bool offered = built && c.view && c.open;
      EXPECT_EQ(cell.btnGo->ActiveSelf(), offered);
      if (offered) {
        cell.btnGo->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_TRUE(ViewContoller::IsContainView(*c.view));
        ViewContoller::CloseView(*c.view);
      }
      ViewContoller::CloseView(ENUM_VIEWS::TASK_VIEW);
      engine->RunFrame();
      // Takes the builder away again so that the next case also starts with its view not built;
      // two cases in a row may lead to the same view.
      if (c.view) ViewContoller::UnregisterBuilder(*c.view);
    }
  }
  SetTasks("[]");
}

// More tasks than the panel holds: every row is built and the list scrolls
// to the last one.
TEST_F(TaskViewTest, EveryTaskIsReachableByScrolling) {
  std::string list = "[";
  // Puts a comma before each task but the first. Task number i has i of 10 steps done, so the last
  // row can be recognised by "9/10".
  for (int i = 0; i < 10; ++i) list += (i ? "," : "") + Task(53000 + i, 100, 0, 1005, i, 10);
  SetTasks(list + "]");
  auto* taskView = controller->CreateView(ENUM_VIEWS::TASK_VIEW)->GetComponent<UITaskView>();
  ASSERT_NE(taskView, nullptr);
  ASSERT_NE(taskView->scroll, nullptr);
  ASSERT_EQ(taskView->Cells().size(), 10u);
  engine->RunFrame();
  const engine::Rect viewport = taskView->list->Transform().WorldRect();
  // A row counts as inside only when its full height fits in the list's area, give or take half a
  // unit.
  auto inside = [&viewport](const UITaskCell* cell) {
    const engine::Rect r = cell->GetGameObject().Transform().WorldRect();
    return r.y >= viewport.y - 0.5f && r.YMax() <= viewport.YMax() + 0.5f;
  };
  EXPECT_TRUE(inside(taskView->Cells().front())) << "opens at the first task";
  EXPECT_FALSE(inside(taskView->Cells().back()));
  EXPECT_EQ(taskView->Cells().back()->textCount->GetText(), "9/10");

  // The player drags upwards on the rows (they hand the drag to the list).
  const engine::Rect screen = taskView->list->Transform().ScreenRect();
  const float x = screen.x + screen.width / 2;
  // Each drag covers 60 percent of the list's height, from 0.8 to 0.2, in four moves that end at
  // 0.65, 0.5, 0.35 and 0.2. Three of them, with the glide after them, are enough to reach the end
  // of ten rows.
  for (int drag = 0; drag < 3; ++drag) {
    auto& in = engine->Input();
    const float from = screen.y + screen.height * 0.8f, to = screen.y + screen.height * 0.2f;
    in.InjectPointerDown(x, from);
    for (int i = 1; i <= 4; ++i) in.InjectPointerMove(x, from + (to - from) * i / 4);
    in.InjectPointerUp(x, to);
    engine->RunFrame();
  }
  Run(2.0f);  // the glide ends
  EXPECT_TRUE(inside(taskView->Cells().back())) << "the last task scrolled into view";
  // The first row must have left the area, which shows that the list moved and did not merely fit
  // all its rows.
  EXPECT_FALSE(inside(taskView->Cells().front()));

  // A shorter list after a refresh stays at the top without a gap.
  SetTasks("[" + Task(52002, 1000, 0, 1005, 1, 3) + "]");
  engine->RunFrame();
  ASSERT_EQ(taskView->Cells().size(), 1u);
  EXPECT_TRUE(inside(taskView->Cells().front()));
}

using ScoreVideoTest = CashViewTest;

TEST_F(ScoreVideoTest, OffersAShareOfItsTaskPrizeFor15SecondsAndOpensThePointsWindow) {
  engine::GameObject& badge = engine->Root().AddChild("Badge");
  // Kept inactive while the component is added and its text field set, so that the button is
  // complete when it is first shown.
  badge.SetActive(false);
  auto& button = badge.AddComponent<ScoreVideoButton>();
  button.value = &badge.AddComponent<engine::Text>();

  badge.SetActive(true);  // no task 52004: it hides itself
  EXPECT_FALSE(badge.ActiveSelf());

  SetTasks("[" + Task(52004, 1000, 0, 1005) + "]");
  // The draw picks a score between 80 and 100 percent of the prize of 1000: 0.0 gives 800, 0.5
  // gives 900 and 1.0 gives 1000.
  for (double u : {0.0, 0.5, 1.0}) {
    SCOPED_TRACE(u);
    RewardRandom::Set([u] { return u; });
    // The score is drawn when the badge is shown, so it is hidden and shown again for each value.
    // The last showing also starts the 15 seconds measured below.
    badge.SetActive(false);
    badge.SetActive(true);
    EXPECT_EQ(button.score, static_cast<int>(800 + 200 * u));
    EXPECT_EQ(button.value->GetText(),
              LocalizeUtil::GetText("RedpackTitle", static_cast<long long>(button.score)));
  }
  Run(14.0f);
  EXPECT_TRUE(badge.ActiveSelf());
  EXPECT_EQ(button.StepsLeft(), 1);
  Run(1.0f);
  EXPECT_FALSE(badge.ActiveSelf());

  badge.SetActive(true);
  button.Click();
  ASSERT_EQ(ads.requests.size(), 1u);
  EXPECT_EQ(ads.requests[0].name, "RandomRed");
  EXPECT_FALSE(ads.requests[0].record);
  ads.Complete();
  EXPECT_FALSE(badge.ActiveSelf());
  ASSERT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::GainScore));
  engine::GameObject* window = controller->dicViews[ENUM_VIEWS::GainScore];
  // Read before another frame has run, so the label still stands at the start of its count, 0.
  EXPECT_EQ(TextAt(window, "labFirst"), LocalizeUtil::GetText("Congratulation", 0LL)) << "counts up";
  EXPECT_NE(window->FindRecursive("CoinBurst"), nullptr) << "with a burst of coins";
  Run(1.0f);
  EXPECT_EQ(TextAt(window, "labFirst"),
            LocalizeUtil::GetText("Congratulation", static_cast<long long>(button.score)));
  EXPECT_EQ(window->FindRecursive("CoinBurst"), nullptr) << "the burst is short";
  // The total is still the 12345 points from login: the view does not add the reward to it by
  // itself.
  EXPECT_EQ(TextAt(window, "labSecond"),
            LocalizeUtil::GetText("Approximate", std::vector<std::string>{"12345", "1.23"}));
  EXPECT_EQ(CountTo("event.php"), 0) << "the points come from the ad facade's watch report";
}

using RebornTest = CashViewTest;

TEST_F(RebornTest, ShowsTheGrantedPointsAndClosesOnlyAfterACompletedVideo) {
  ViewParams params;
  params.Set("score", 5000);
  engine::GameObject* view = controller->CreateView(ENUM_VIEWS::RedpacketReborn, params);
  ASSERT_NE(view, nullptr);
  auto* reborn = view->GetComponent<UIReborn>();
  EXPECT_EQ(reborn->_TextRed->GetText(), "5000");
  // 5000 points are 0.50 in money, while the current total below still shows the 12345 from login.
  EXPECT_EQ(reborn->_TextMoney->GetText(), LocalizeUtil::GetText("Text_exchange_rmb", "0.50"));
  EXPECT_EQ(reborn->_TextCur->GetText(), LocalizeUtil::GetText("red_level_2", 12345LL));
  EXPECT_FALSE(reborn->CloseBtn->ActiveSelf());
  // The close button is hidden at first and appears by itself after a delay of no more than 1.1
  // seconds.
  Run(1.1f);
  EXPECT_TRUE(reborn->CloseBtn->ActiveSelf());

  reborn->ShowReward();
  // A skipped video leaves the window open and lets the player ask for another, so the completed
  // one below is the second request.
  ads.Skip();
  EXPECT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::RedpacketReborn));
  reborn->ShowReward();
  EXPECT_EQ(ads.requests.back().name, "reborn");
  ads.Complete();
  EXPECT_FALSE(ViewContoller::IsContainView(ENUM_VIEWS::RedpacketReborn));
}

// Uses TEST without the fixture, as these helpers work on plain values and need no engine or
// client.
TEST(RewardText, MoneyAndMarkup) {
  EXPECT_EQ(rewardtext::Money(12345), "1.23");
  EXPECT_EQ(rewardtext::Money(0), "0.00");
  EXPECT_EQ(rewardtext::Money(300000), "30.00");
  const auto m = rewardtext::ParseMarkup("<size=30><color=#FFE30E>(1.23USD)</color></size>");
  EXPECT_EQ(m.text, "(1.23USD)");
  ASSERT_TRUE(m.color);
  // Green is the middle byte of the colour, E3 or 227, scaled to the range 0 to 1: about 0.89.
  EXPECT_NEAR(m.color->g, 0xE3 / 255.0f, 1e-4);
  EXPECT_EQ(m.size, 30);
  EXPECT_EQ(rewardtext::ParseMarkup("a < b <b>").text, "a < b <b>") << "unknown tags stay text";
  // G is not a hex digit, so the colour is refused as a whole. A colour name such as red is not
  // accepted either and leaves the colour unset.
  EXPECT_FALSE(rewardtext::ParseColor("#12345G"));
  EXPECT_FALSE(rewardtext::ParseMarkup("<color=red>x</color>").color);
}

}  // namespace
