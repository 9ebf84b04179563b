// The red-packet views and the panel, driven headless through the view
// controller against a fake server client.

#include <gtest/gtest.h>

#include <limits>

#include "config/LocalizeUtil.h"
#include "activities/redpacket/ButtonRedPacket.h"
#include "activities/redpacket/FlyRedpack.h"
#include "activities/redpacket/LevelRedData.h"
#include "activities/redpacket/RandRedpackView.h"
#include "engine/input/InputSystem.h"
#include "core/Log.h"
#include "activities/redpacket/RedPacketCashHooks.h"
#include "activities/redpacket/RedPacketViewOpener.h"
#include "activities/redpacket/UILevelUpRedView.h"
#include "activities/redpacket/UIOneYuanRedpack.h"
#include "activities/rewards/ScoreVideoButton.h"
#include "countdowns/BuffTimeMgr.h"
#include "countdowns/NTimerItem.h"
#include "engine/core/ScopedHook.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/activities/rewards/RewardTestKit.h"
#include "ui/UIMessageTip.h"
#include "ui/kit/MoneyPopTip.h"
#include "ui/kit/PaidRequest.h"

namespace {

using rewardtest::CashViewTest;
using rewardtest::Task;

using LevelUpRedViewTest = CashViewTest;

// Follows the offer from opening to payment. The ad fake only records a request until the test
// ends it with Complete or Skip, so the state during the video can be checked between the two.
TEST_F(LevelUpRedViewTest, ACompletedVideoSendsTheLevelRedPacketEventAndCloses) {
  engine::GameObject* object = controller->CreateView(ENUM_VIEWS::LevelRedpack);
  ASSERT_NE(object, nullptr);
  auto* view = object->GetComponent<UILevelUpRedView>();
  EXPECT_FALSE(UILevelUpRedView::isViewClose);
  EXPECT_EQ(view->labTitle->GetText(), LocalizeUtil::GetText("red_level_Title_Pass"));
  EXPECT_EQ(view->labRed->GetText(), LocalizeUtil::GetText("red_level_Content"));
  EXPECT_EQ(view->labCurPoints->GetText(), LocalizeUtil::GetText("red_level_2", 12345LL));
  // The fixture's balance is 12345 points, at 10000 points to the dollar: 1.2345, shown with two
  // decimals.
  EXPECT_EQ(view->labCurMoney->GetText(), "1.23 USD");
  EXPECT_TRUE(view->btnVideo->ActiveSelf());
  EXPECT_FALSE(view->btnSure->ActiveSelf());
  EXPECT_FALSE(view->btnClose->ActiveSelf());
  // The close button is held back when the view opens and has to be there after 1.1 s.
  Run(1.1f);
  EXPECT_TRUE(view->btnClose->ActiveSelf());

  view->ShowReward();
  ASSERT_EQ(ads.requests.size(), 1u);
  EXPECT_EQ(ads.requests[0].name, "CrossBoss");
  EXPECT_EQ(ads.requests[0].place, "normal");
  EXPECT_FALSE(ads.requests[0].record);
  EXPECT_EQ(CountTo("event.php"), 0) << "nothing is paid before the video ends";
  ads.Complete();
  const std::string event = Sent("event.php");
  // The report names only the target and a count of 1. It carries no amount, because the server
  // decides what is paid.
  EXPECT_NE(event.find(R"("targetType":100,"targetId":2010,"targetExtra":0,"finishCount":1)"),
            std::string::npos)
      << event;
  EXPECT_EQ(CountTo("getchangescorerecord.php"), 1);
  EXPECT_FALSE(ViewContoller::IsContainView(ENUM_VIEWS::LevelRedpack));
  // The view leaves the set of open views at once, but its static flag is checked only after one
  // more frame has run.
  engine->RunFrame();
  EXPECT_TRUE(UILevelUpRedView::isViewClose);
}

TEST_F(LevelUpRedViewTest, AVideoThatDoesNotCompletePaysNothingButCloses) {
  auto* view = controller->CreateView(ENUM_VIEWS::LevelRedpack)->GetComponent<UILevelUpRedView>();
  view->ShowReward();
  // Skip ends the request without a completed video: the view still has to close, but no event may
  // reach the server.
  ads.Skip();
  EXPECT_EQ(CountTo("event.php"), 0);
  EXPECT_FALSE(ViewContoller::IsContainView(ENUM_VIEWS::LevelRedpack));
}

TEST_F(LevelUpRedViewTest, TheServersPaymentReopensItAsTheResultWithTheGainTip) {
  // This index is static and outlives a test, so it is set to 0 for the count of 1 below to mean
  // one tip from this view.
  MoneyPopTip::PosIndex = 0;
  // The event's reply: the server paid 600 points.
  net->client->SendPlayerEventRequest(100, 2010, 0, 1);
  // The new balance is the old one plus the prize: 12345 + 600 = 12945.
  ASSERT_TRUE(net->transport.ReplyTo(
      "event.php", R"({"result":"success","score":12945,"msgId":6,"changeScoreList":[600]})"));
  ASSERT_EQ(net->views.created.size(), 1u);
  ViewParams params;
  // The client's opener is a recorder that builds nothing. Its parameters are copied over as
  // strings, an unset one as empty text, and the real view is then created from them, as a live
  // opener would.
  for (const auto& key : net->views.created[0].second.Keys())
    params.Set(key, net->views.created[0].second.Get(key).AsString().value_or(""));
  engine::GameObject* object = controller->CreateView(ENUM_VIEWS::LevelRedpack, params);
  ASSERT_NE(object, nullptr);
  auto* view = object->GetComponent<UILevelUpRedView>();
  EXPECT_TRUE(view->isAdFinish);
  EXPECT_EQ(view->labRed->GetText(), "600 points (0.06 USD)");
  EXPECT_EQ(view->labCurPoints->GetText(), LocalizeUtil::GetText("red_level_2", 12945LL));
  EXPECT_EQ(view->labTitle->GetText(), LocalizeUtil::GetText("red_level_1"));
  EXPECT_TRUE(view->btnSure->ActiveSelf());
  EXPECT_FALSE(view->btnVideo->ActiveSelf());
  EXPECT_EQ(MoneyPopTip::PosIndex, 1) << "the gain tip";
  // The same method that starts the video on the offer acts as the confirm button here, since
  // isAdFinish is set; hence no ad request afterwards.
  view->ShowReward();  // confirm closes
  EXPECT_FALSE(ViewContoller::IsContainView(ENUM_VIEWS::LevelRedpack));
  EXPECT_TRUE(ads.requests.empty());
}

using DismissalTest = CashViewTest;

// Every close of a cash view only closes: no video starts, nothing else opens
// in its place, and the close button of the level red packet's result too.
TEST_F(DismissalTest, NoCloseStartsAVideoOrOpensAnotherView) {
  SetTasks("[" + Task(52003, 1000, 0, 1001) + "," + Task(52005, 0, 0, 2007, 1, 2) + "]");
  ViewParams result;
  // These parameters put the level red packet straight into its result state, so its other close
  // path is covered without playing a video.
  result.Set("isAdFinish", "true").Set("addScore", 600);
  struct Case {
    const char* what;
    ENUM_VIEWS id;
    std::optional<ViewParams> params;
  };
  const Case cases[] = {
      {"level red packet", ENUM_VIEWS::LevelRedpack, std::nullopt},
      {"level red packet, result", ENUM_VIEWS::LevelRedpack, result},
      {"random red packet", ENUM_VIEWS::RandRedpack, std::nullopt},
      {"one-yuan red packet", ENUM_VIEWS::OneYuanRedpack, std::nullopt},
      {"points gained", ENUM_VIEWS::GainScore, std::nullopt},
      {"tasks", ENUM_VIEWS::TASK_VIEW, std::nullopt},
  };
  // Closing the random red packet can credit coins to the game. There is no game here, so the hook
  // takes them and does nothing.
  engine::ScopedHook addGold(&RandRedpackView::SetAddGold, [](int) {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* object = controller->CreateView(c.id, c.params);
    ASSERT_NE(object, nullptr);
    Run(3.0f);  // close buttons that appear late are there now
    // The views do not agree on the name of their close button, so both names are tried.
    engine::GameObject* close = object->FindRecursive("btnClose");
    if (close == nullptr) close = object->FindRecursive("Close");
    ASSERT_NE(close, nullptr);
    auto* button = close->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // Invoke calls the handler directly and would also work on a hidden button, so the test first
    // makes sure the player could see it.
    ASSERT_TRUE(close->ActiveInHierarchy());
    button->onClick.Invoke();
    engine->RunFrame();
    EXPECT_TRUE(ads.requests.empty()) << "a video started behind a close";
    EXPECT_FALSE(ViewContoller::IsContainView(c.id));
    EXPECT_TRUE(controller->Views().empty()) << "another view opened in its place";
    // The checks above do not stop the test, so the list is emptied to keep one case's stray video
    // from failing the next case as well.
    ads.requests.clear();
  }
}

using ServerDownTest = CashViewTest;

// The server stops while the player watches the level red packet's video:
// the busy indicator shows while the event waits, the player is told when no
// answer comes, and once the server answers again the balance is asked for
// and shown on the panel.
TEST_F(ServerDownTest, AVideoWatchedWhileTheServerIsDownIsSaidAndTheBalanceFollowsItsReturn) {
  // The waiting count and the refresh flag are static and could carry over from an earlier test.
  PaidRequest::Reset();
  ButtonRedPacket* made = ButtonRedPacket::Create(engine->Root());
  ASSERT_NE(made, nullptr);
  ButtonRedPacket& panel = *made;
  engine->RunFrame();
  ASSERT_EQ(panel.labMainMoney->GetText(), "1.23 USD");
  engine::GameObject* object = controller->CreateView(ENUM_VIEWS::LevelRedpack);
  ASSERT_NE(object, nullptr);
  object->GetComponent<UILevelUpRedView>()->ShowReward();
  ASSERT_EQ(ads.requests.size(), 1u);
  ads.Complete();  // the server stopped during the video
  // The fake transport keeps a request open until it is answered or failed by hand. Find gives its
  // index, or -1 when there is none, which is why the index is checked before the cast to an
  // unsigned type below.
  const int event = net->transport.Find("event.php");
  ASSERT_GE(event, 0);
  EXPECT_TRUE(controller->loadingObject->ActiveSelf()) << "the busy indicator while the server is slow";
  EXPECT_EQ(PaidRequest::Waiting(), 1);
  EXPECT_FALSE(ViewContoller::IsContainView(ENUM_VIEWS::MessageTip));

  // Failing the request has to undo the waiting state, tell the player and leave a note to ask for
  // the balance later. The video was watched, so the player must not be left without a word.
  net->transport.Fail(static_cast<std::size_t>(event));
  EXPECT_FALSE(controller->loadingObject->ActiveSelf());
  EXPECT_EQ(PaidRequest::Waiting(), 0);
  auto* box = dynamic_cast<UIMessageTip*>(controller->GetView(ENUM_VIEWS::MessageTip));
  ASSERT_NE(box, nullptr) << "the failure is said";
  EXPECT_EQ(box->labContent->GetText(), LocalizeUtil::GetText("ServerUnreachable"));
  EXPECT_TRUE(PaidRequest::RefreshOnReturn());
  EXPECT_EQ(net->transport.Find("updateevent.php"), -1) << "nothing is asked while the server is away";

  // The server is back: the next answer of any request brings the balance.
  net->client->SendHeartBbeatRequest();
  // The heartbeat's answer holds no score. It only proves the server is back, which clears the
  // flag and sends the update request answered next.
  ASSERT_TRUE(net->transport.ReplyTo("heartbeat.php", R"({"result":"success"})"));
  EXPECT_FALSE(PaidRequest::RefreshOnReturn());
  // 12345 + 6000 = 18345 points, which the panel shows as 1.83 USD.
  ASSERT_TRUE(net->transport.ReplyTo(
      "updateevent.php", R"({"result":"success","score":18345,"msgId":9,"changeScoreList":[6000]})"));
  EXPECT_EQ(net->client->GetAP(), 18345);
  // The panel takes the balance over during a frame, so the label is read only after one has run.
  engine->RunFrame();
  EXPECT_EQ(panel.labMainMoney->GetText(), "1.83 USD") << "the panel shows the new balance";
}

TEST_F(ServerDownTest, AnAnsweredEventStopsTheBusyIndicatorAndSaysNothing) {
  PaidRequest::Reset();
  // Sent without any view open, to show that the busy indicator belongs to the request itself and
  // not to the view that caused it.
  PaidRequest::SendPlayerEvent(100, 2010, 0, 1);
  EXPECT_TRUE(controller->loadingObject->ActiveSelf());
  ASSERT_TRUE(net->transport.ReplyTo(
      "event.php", R"({"result":"success","score":12945,"msgId":6,"changeScoreList":[600]})"));
  EXPECT_FALSE(controller->loadingObject->ActiveSelf());
  EXPECT_FALSE(ViewContoller::IsContainView(ENUM_VIEWS::MessageTip));
  EXPECT_FALSE(PaidRequest::RefreshOnReturn());
}

using OneYuanRedpackTest = CashViewTest;

// The view has two states, chosen by the vouchers in hand: an invitation with the task's progress
// at 0, and the exchange buttons once there are some. The client's reply alone has to switch it
// while it is open.
TEST_F(OneYuanRedpackTest, TheServersVoucherGrantTurnsTheTaskIntoTheExchange) {
  SetTasks("[" + Task(52005, 0, 0, 2007, 1, 2) + "]");
  engine::GameObject* object = controller->CreateView(ENUM_VIEWS::OneYuanRedpack);
  ASSERT_NE(object, nullptr);
  auto* view = object->GetComponent<UIOneYuanRedpack>();
  EXPECT_EQ(view->labCount->GetText(), "0");
  // The goal is passed first and the progress second, while the text shows them the other way
  // round: 2 and 1 become "(1/2)".
  EXPECT_EQ(view->labTask->GetText(), LocalizeUtil::GetText("one_yuan_task", std::vector<std::string>{"2", "1"}));
  EXPECT_NE(view->labTask->GetText().find("(1/2)"), std::string::npos);
  EXPECT_TRUE(view->btnInvite->ActiveSelf());
  EXPECT_FALSE(view->btnWithdraw->ActiveSelf());
  EXPECT_FALSE(view->btnRecord->ActiveSelf());

  // The reply of the report that completes the task: the server granted two vouchers.
  net->client->SendPlayerEventRequest(100, 2007, 0, 1);
  // One reply brings both changes: the task finished at 2 of 2, and a red packet entry whose count
  // of 2 becomes the voucher number. No frame is run before the checks, so the view must update
  // while the reply is handled.
  ASSERT_TRUE(net->transport.ReplyTo(
      "event.php", R"({"result":"success","score":12345,"msgId":6,"changeScoreList":[0],"taskList":[)" +
                       Task(52005, 0, 1, 2007, 2, 2) +
                       R"(],"redpacketList":[{"type":10,"amount":0.0,"score":0,"count":2}]})"));
  EXPECT_EQ(view->labCount->GetText(), "2");
  EXPECT_EQ(view->labTask->GetText(), LocalizeUtil::GetText("one_yuan_tickets", 2LL));
  EXPECT_FALSE(view->btnInvite->ActiveSelf());
  EXPECT_TRUE(view->btnWithdraw->ActiveSelf());
  EXPECT_TRUE(view->btnRecord->ActiveSelf());
}

// The first argument picks the kind of reward and the second is the share of the task's prize that
// is paid out. The values sit on and just beside the one boundary at 0.1, which still belongs to
// points, and across the range above it.
TEST(RandRedpackDraw, BoundariesOfTheDraw) {
  const int prize = 1000;
  struct Case {
    double r;
    int type;
  };
  // Points up to 0.1, the game's coins beyond: nothing the game does not have.
  const Case cases[] = {{0.0, 0}, {0.1, 0},  {0.11, 4}, {0.39, 4}, {0.4, 4},
                        {0.5, 4}, {0.68, 4}, {0.69, 4}, {1.0, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(RandRedpackView::DrawReward(c.r, 0.75, &prize).rewardType, c.type);
  }
  EXPECT_EQ(RandRedpackView::DrawReward(0.05, 0.75, &prize).score, 750);
  // The share is cut off, not rounded: 0.7999 of 1000 is 799.9 and pays 799.
  EXPECT_EQ(RandRedpackView::DrawReward(0.05, 0.7999, &prize).score, 799);
  // The draw of 0.05 would mean points, but without a task there is no prize to take a share of,
  // so it falls back to coins.
  EXPECT_EQ(RandRedpackView::DrawReward(0.05, 0.75, nullptr).rewardType, RandRedpackView::Coins)
      << "no task: no prize to draw from";
  for (const int bad : {0, -5}) {  // a task without a prize: no zero-point draw
    EXPECT_EQ(RandRedpackView::DrawReward(0.05, 0.75, &bad).rewardType, RandRedpackView::Coins) << bad;
  }
}

// A large prize doubled by the video must not wrap into a negative amount
// (which the server reads as coupons): the claim stays within the offer.
TEST(RandRedpackDraw, ClaimedPointsNeverWrap) {
  struct Case {
    int score, multiple, claimed;
  };
  const int kMax = std::numeric_limits<int>::max();
  // The third case is the smallest that overflows: 1073741824 doubled is 2147483648, one more than
  // an int holds, so the claim stops at the maximum. A negative score claims 0 instead of being
  // doubled to -6.
  const Case cases[] = {{800, 1, 800},           {800, 2, 1600},       {kMax / 2 + 1, 2, kMax},
                        {kMax, 2, kMax},         {kMax, 1, kMax},      {-3, 2, 0},
                        {1500000000, 2, kMax}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.score) + " x" + std::to_string(c.multiple));
    EXPECT_EQ(RandRedpackView::PointsToClaim(c.score, c.multiple), c.claimed);
  }
  // A full share of this prize still fits an int, but twice it does not, so the draw and the claim
  // are tested together.
  const int huge = 2000000000;
  const auto draw = RandRedpackView::DrawReward(0.05, 1.0, &huge);
  EXPECT_GT(RandRedpackView::PointsToClaim(draw.score, 2), 0);
}

using RandRedpackTest = CashViewTest;

// Each case draws a reward, ends the view by closing or by video, and checks where the reward
// went: points go to the server as an event, coins go to the game through the hook. No case may do
// both.
TEST_F(RandRedpackTest, ClosingClaimsOnceAndTheVideoTwice) {
  // The task's prize of 1000 with the share of 0.8 fixed below gives the 800 points of the first
  // case, and the video doubles them to 1600.
  SetTasks("[" + Task(52003, 1000, 0, 1001) + "]");
  struct Case {
    const char* what;
    double r;
    bool video;
    const char* extra;  // null: no event
    int coins;          // credited to the game's gold
  };
  const Case cases[] = {
      {"points, closed", 0.05, false, R"("targetExtra":800)", 0},
      {"points, video", 0.05, true, R"("targetExtra":1600)", 0},
      // What the game does not have (boxes, coupons, diamonds) is never drawn.
      {"former box range", 0.2, false, nullptr, 1000},
      {"former coupon range", 0.395, true, nullptr, 2000},
      {"former diamond range", 0.5, false, nullptr, 1000},
      {"coins, closed", 0.9, false, nullptr, 1000},
      {"coins, video", 0.9, true, nullptr, 2000},
  };
  // Declared before the hook, whose function refers to it, so it is still alive when the hook is
  // destroyed.
  int gold = 0;
  engine::ScopedHook addGold(&RandRedpackView::SetAddGold, [&gold](int coins) { gold += coins; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gold = 0;
    int draw = 0;
    // The first number decides the kind of reward. The later ones give the share, which runs from
    // 0.7 to 1.0: the value returned is one third, and 0.7 + 0.3 / 3 = 0.8.
    RewardRandom::Set([&draw, r = c.r] { return draw++ == 0 ? r : (0.8 - 0.7) / 0.3; });  // u = 0.8
    engine::GameObject* object = controller->CreateView(ENUM_VIEWS::RandRedpack);
    ASSERT_NE(object, nullptr);
    auto* view = object->GetComponent<RandRedpackView>();
    // Exactly the picture that belongs to the drawn type may be visible, so each index is compared
    // with it.
    for (std::size_t i = 0; i < view->rewards.size(); ++i)
      EXPECT_EQ(view->rewards[i]->ActiveSelf(), static_cast<int>(i) == view->rewardType);
    // The prize is said in the player's language.
    const std::string said = view->labText1->GetText();
    // The text names the single prize, 1000 coins or 800 points, even in the cases where the video
    // then doubles it.
    EXPECT_EQ(said, c.coins > 0 ? LocalizeUtil::GetText("RandRedCoins", 1000LL)
                                : LocalizeUtil::GetText("RandRedPoints", 800LL));
    // Finding the key's own name in the label would mean the player sees the key and not its
    // translation.
    EXPECT_EQ(said.find("RandRed"), std::string::npos) << said;
    if (c.video) {
      view->RewardClick();
      EXPECT_EQ(ads.requests.back().name, "4XRandomRed");
      ads.Complete();
    } else {
      view->CloseClick();
    }
    EXPECT_FALSE(ViewContoller::IsContainView(ENUM_VIEWS::RandRedpack));
    const std::string event = Sent("event.php");
    if (c.extra) {
      EXPECT_NE(event.find(std::string(R"("targetId":2005,)") + c.extra), std::string::npos) << event;
    } else {
      EXPECT_EQ(CountTo("event.php"), 0);
    }
    EXPECT_EQ(gold, c.coins);
    // A second close of the same draw pays nothing more.
    view->GetReward(1);
    EXPECT_EQ(gold, c.coins);
    // Forgets this case's requests; otherwise an event sent by a points case would be counted
    // against the coin cases after it.
    net->transport.Clear();
    engine->RunFrame();
  }
}

using ButtonRedPacketTest = CashViewTest;

TEST_F(ButtonRedPacketTest, VisibleExactlyWhileTheEntryIsOpenWithTheMoney) {
  ButtonRedPacket* made = ButtonRedPacket::Create(engine->Root());
  ASSERT_NE(made, nullptr);
  ButtonRedPacket& panel = *made;
  EXPECT_EQ(ButtonRedPacket::instance(), &panel);
  // The panel reads the client's state during a frame, so each direct change to the client below
  // is followed by one before the checks.
  engine->RunFrame();
  EXPECT_TRUE(panel.panel->ActiveInHierarchy());
  EXPECT_FALSE(panel.yiyuan->ActiveSelf());
  EXPECT_EQ(panel.labShop->GetText(), "1.23 USD\nCash out");
  EXPECT_EQ(panel.labMainMoney->GetText(), "1.23 USD");

  net->client->isBan = true;  // the server switches the cash features off
  engine->RunFrame();
  EXPECT_FALSE(panel.panel->ActiveSelf());
  net->client->isBan = false;
  net->client->score = 25000;
  engine->RunFrame();
  EXPECT_TRUE(panel.panel->ActiveSelf());
  EXPECT_EQ(panel.labShop->GetText(), "2.50 USD\nCash out");

  // Unlike a change in the client, this call takes effect at once, with no frame in between.
  ButtonRedPacket::SetActiveButton(false);
  EXPECT_FALSE(panel.panel->ActiveSelf());

  // The one-yuan badge: its task and either enough points or exchange records.
  net->client->scoreLimit = 65000;
  SetTasks("[" + Task(52005, 0, 0, 2007, 0, 5) + "]");
  EXPECT_FALSE(panel.yiyuan->ActiveSelf());
  // One record now stands in for the points: the badge shows even with a balance of 0. The tasks
  // are set again because their update is what makes the panel decide anew.
  net->client->changeRrecordList.push_back({});
  net->client->score = 0;
  SetTasks("[" + Task(52005, 0, 0, 2007, 0, 5) + "]");
  EXPECT_TRUE(panel.yiyuan->ActiveSelf());
  // The record is still there, but without the task the badge has to go.
  SetTasks("[]");
  EXPECT_FALSE(panel.yiyuan->ActiveSelf());
}

// The panel offers a button only when what it leads to is in this build, and
// the button appears by itself once its activity lands.
TEST_F(ButtonRedPacketTest, ButtonsOfFeaturesNotBuiltAreHiddenUntilTheyLand) {
  // An empty view is enough, because what matters to the button is that a builder is registered
  // for the view it opens.
  class StandIn : public UIBaseView {};
  ButtonRedPacket* made = ButtonRedPacket::Create(engine->Root());
  ASSERT_NE(made, nullptr);
  ButtonRedPacket& panel = *made;
  engine->RunFrame();
  ASSERT_TRUE(panel.panel->ActiveInHierarchy());
  EXPECT_FALSE(panel.btnShop->ActiveSelf()) << "no cash-out view";
  EXPECT_FALSE(panel.btnLottery->ActiveSelf()) << "no points hub";
  EXPECT_FALSE(panel.btnBuff->ActiveSelf()) << "nothing sells buffs";
  EXPECT_TRUE(panel.buttonmain->ActiveSelf()) << "the task list is built";

  ViewContoller::RegisterBuilder(ENUM_VIEWS::WITH_DRAWAL, [](engine::GameObject& parent) {
    engine::GameObject& root = parent.AddChild("StandIn");
    root.AddComponent<StandIn>();
    return &root;
  });
  // Captured by reference in the links below, so the test can let the hub appear later without
  // setting the links again.
  bool hub = false;
  int hubOpened = 0;
  int buffOpened = 0;
  // The three links are what fills the score-video badge, what opens the points hub, and whether
  // the hub can be opened. The lottery button needs the third to say yes; having an opener is not
  // enough.
  engine::ScopedHook links(&ButtonRedPacket::SetPointsLinks,
                           ButtonRedPacket::PointsLinks{{}, [&] { ++hubOpened; }, [&] { return hub; }});
  engine::ScopedHook buff(&ButtonRedPacket::SetOpenBuffView, [&] { ++buffOpened; });
  engine->RunFrame();
  EXPECT_TRUE(panel.btnShop->ActiveSelf());
  EXPECT_FALSE(panel.btnLottery->ActiveSelf()) << "the hub has no panel yet";
  EXPECT_TRUE(panel.btnBuff->ActiveSelf());
  hub = true;
  engine->RunFrame();
  ASSERT_TRUE(panel.btnLottery->ActiveSelf());
  panel.btnLottery->GetComponent<engine::Button>()->onClick.Invoke();
  panel.btnBuff->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(hubOpened, 1);
  EXPECT_EQ(buffOpened, 1);
  EXPECT_TRUE(controller->Views().empty()) << "no message box stands in for a feature";
  // Registered builders are static, so this one would otherwise still be there for later tests and
  // make the shop button appear in them.
  ViewContoller::UnregisterBuilder(ENUM_VIEWS::WITH_DRAWAL);
}

// Builds its own engine and client instead of using the fixture, because it has to start from a
// client that has not logged in.
TEST(ButtonRedPacketEntry, HiddenWhenTheEntryIsClosedAtLogin) {
  auto engine = testing_ui::MakeEngine();
  wsnet::test::FakeClient net;  // no login: the entry is closed
  ButtonRedPacket* made = ButtonRedPacket::Create(engine->Root());
  ASSERT_NE(made, nullptr);
  ButtonRedPacket& panel = *made;
  engine->RunFrame();
  EXPECT_FALSE(panel.panel->ActiveSelf());
  EXPECT_FALSE(panel.BadgesStarted()) << "nothing to offer while the entry is closed";
  net.LogIn();
  engine->RunFrame();
  EXPECT_TRUE(panel.panel->ActiveSelf());
  EXPECT_FALSE(panel.yiyuan->ActiveSelf());
  // The badges start when the entry opens, not when the panel is created, so a login that comes
  // late still gets them.
  EXPECT_TRUE(panel.BadgesStarted());
  // Opening the entry has started timers and armed the flying red packet. They are held in static
  // state, so they are cleared by hand.
  FlyRedpack::Reset();
  BuffTimeMgr::ResetInstance();
  NTimerItem::DestroyAll();
}

// The open entry starts the badge timers and arms the flying red packet
// over the panel's screen.
TEST_F(ButtonRedPacketTest, TheOpenEntryStartsTheTimedBadgesAndTheFlyingRedPacket) {
  BuffTimeMgr::ResetInstance();
  NTimerItem::DestroyAll();
  FlyRedpack::Reset();
  // The first appearance has to find no level prize, so anything left by an earlier test is
  // removed.
  LevelRedData::Instance().Clear();
  SetTasks("[" + Task(52003, 1000, 0, 2005) + "," + Task(52004, 1000, 0, 1003) + "]");
  // The score-video badge is lent by the rewards library, as the app wires it.
  engine::ScopedHook links(&ButtonRedPacket::SetPointsLinks,
                           ButtonRedPacket::PointsLinks{
                               [](engine::GameObject& badge) { ScoreVideoButton::Attach(badge); }, {}});
  engine::GameObject& home = engine->Root().AddChild("Home");
  home.Transform().SetSize({720, 1280});
  ButtonRedPacket* made = ButtonRedPacket::Create(home);
  ASSERT_NE(made, nullptr);
  ButtonRedPacket& panel = *made;
  engine->RunFrame();
  ASSERT_TRUE(panel.BadgesStarted());
  EXPECT_EQ(FlyRedpack::container, &home);

  // First appearance after 5 s, but there is no level prize yet: look again
  // after the rest.
  const std::size_t screenChildren = home.ChildCount();
  // Moves only the NTimerItem timers. The badges checked further down count their time through
  // Run, so these seconds do not bring them closer to their 30 s.
  NTimerItem::Update(5.0);
  EXPECT_EQ(home.ChildCount(), screenChildren);
  // With nothing to offer, the timer goes into a full rest instead of giving up, and the second
  // update below then ends that rest.
  auto rest = BuffTimeMgr::GetInstance().GetBuffItem(BuffTimeEnum::FlyPackRest);
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->remainSeconds, FlyRedpack::REST_INTERVAL);
  // The row goes through the client's reply parser, so the data has the form a server answer would
  // give it.
  LevelRedData::Instance().UpdateLevelRedData(
      *wsnet::ReplyDict::Parse(R"({"l":[{"type":0,"prizeId":1,"level":1,"prize":500,"status":1}]})")
           ->List("l"));
  NTimerItem::Update(FlyRedpack::REST_INTERVAL);
  ASSERT_EQ(home.ChildCount(), screenChildren + 1);
  // Child 0 is drawn first, which puts the packet underneath everything added to the screen before
  // it.
  EXPECT_NE(home.GetChild(0).GetComponent<FlyRedpack>(), nullptr) << "behind the screen's buttons";

  // The badges: random red packet every 30 s, level red packet from 45 s,
  // score video from 60 s.
  struct Case {
    float until;
    bool rand, level, video;
  };
  const Case cases[] = {{29.5f, false, false, false},
                        {30.5f, true, false, false},
                        {45.5f, true, true, false},
                        {60.5f, true, true, true}};
  // Run takes a duration, so each case advances only by the difference: from 29.5 to 30.5 it runs
  // 1 s. The cases depend on one another and must stay in rising order.
  float now = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.until);
    Run(c.until - now);
    now = c.until;
    EXPECT_EQ(panel.redImg->ActiveSelf(), c.rand);
    EXPECT_EQ(panel.levelRed->ActiveSelf(), c.level);
    EXPECT_EQ(panel.scoreVideo->ActiveSelf(), c.video);
  }
  // A tap on the score-video badge, through the player's input path, plays
  // its video and then opens the points window.
  ASSERT_TRUE(panel.scoreVideo->ActiveInHierarchy());
  // The badge has only just become visible, so the layout is brought up to date before its centre
  // on the screen is taken for the click.
  engine->UpdateLayout();
  const engine::Vector2 at = panel.scoreVideo->Transform().ScreenRect().Center();
  const std::size_t adsBefore = ads.requests.size();
  // An injected click returns nothing to check, so a fault in the badge's handler is looked for in
  // the log.
  wslog::Capture faults;
  engine->Input().InjectClick(at.x, at.y);
  EXPECT_FALSE(faults.Contains("failed")) << "the badge's own action runs, no fault";
  ASSERT_EQ(ads.requests.size(), adsBefore + 1);
  EXPECT_EQ(ads.requests.back().name, "RandomRed");
  ads.Complete();
  engine->RunFrame();
  EXPECT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::GainScore));
  // Destroying the screen must also disarm the flying red packet; if it did not, its timer would
  // later add a child to an object that no longer exists.
  home.Destroy();
  engine->RunFrame();
  EXPECT_EQ(FlyRedpack::container, nullptr) << "the screen that armed it is gone";
  LevelRedData::Instance().Clear();
  BuffTimeMgr::ResetInstance();
  NTimerItem::DestroyAll();
}

// A sign-in view that remembers what it was opened with.
struct Recorder : UIBaseView {
  static inline ViewParams last;
  static inline bool withParams = false;
  void InitView(ENUM_VIEWS id, const ViewParams& dic) override {
    withParams = true;
    last = dic;
    // The qualified call goes straight to the base class. An unqualified one would reach the
    // override below and set withParams back to false.
    UIBaseView::InitView(id);
  }
  void InitView(ENUM_VIEWS id) override {
    withParams = false;
    UIBaseView::InitView(id);
  }
};
// The sign-in entry opens the calendar on the activity's current day.
TEST_F(ButtonRedPacketTest, SignViewOpensOnTheCurrentSignDay) {
  // One builder serves both sign-in views; the tests tell them apart by the id under which the
  // view was opened.
  auto recorder = [](engine::GameObject& parent) {
    engine::GameObject& o = parent.AddChild("Recorder");
    o.AddComponent<Recorder>();
    return &o;
  };
  ViewContoller::RegisterBuilder(ENUM_VIEWS::DaySignedView, recorder);
  ViewContoller::RegisterBuilder(ENUM_VIEWS::DaySignedRewardView, recorder);
  ButtonRedPacket* made = ButtonRedPacket::Create(engine->Root());
  ASSERT_NE(made, nullptr);
  ButtonRedPacket& panel = *made;
  bool signedToday = false;
  ButtonRedPacket::SetSignedToday([&signedToday] { return signedToday; });
  ButtonRedPacket::SetCurSignDay([] { return 3; });

  panel.ShowSignView();
  // While today is not signed, the reward view opens, and without parameters. The calendar is for
  // days already signed.
  EXPECT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::DaySignedRewardView)) << "today not signed";
  EXPECT_FALSE(Recorder::withParams);
  ViewContoller::CloseView(ENUM_VIEWS::DaySignedRewardView);
  engine->RunFrame();

  signedToday = true;
  // The marker is refreshed by this call; changing what the hook returns does not update it by
  // itself.
  panel.UpdateSignState();
  EXPECT_TRUE(panel.signTip->ActiveSelf());
  panel.ShowSignView();
  ASSERT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::DaySignedView));
  ASSERT_TRUE(Recorder::withParams);
  // The flag travels as the text "true", the day as a number.
  EXPECT_EQ(Recorder::last.String("isSigned"), "true");
  EXPECT_EQ(Recorder::last.Int("curDay"), 3);
  ViewContoller::CloseView(ENUM_VIEWS::DaySignedView);
  engine->RunFrame();

  // Without the sign-in activity there is no marker.
  ButtonRedPacket::SetSignedToday({});
  ButtonRedPacket::SetCurSignDay({});
  panel.UpdateSignState();
  EXPECT_FALSE(panel.signTip->ActiveSelf());
}

using FlyRedpackTest = CashViewTest;

TEST_F(FlyRedpackTest, EntersAtTheLeftTurnsAtTheEdgesAndRestsAfterItsFlight) {
  BuffTimeMgr::ResetInstance();
  engine::GameObject& screen = engine->Root().AddChild("Screen");
  screen.Transform().SetSize({720, 1280});
  FlyRedpack::Reset();
  // Create needs the screen that InitWork stores and returns null without one.
  ASSERT_EQ(FlyRedpack::Create(), nullptr) << "not armed";
  FlyRedpack::InitWork(screen);
  // Arming starts the rest timer, so the packet does not fly in at the moment the screen appears.
  EXPECT_FALSE(BuffTimeMgr::GetInstance().IsBuffClear(BuffTimeEnum::FlyPackRest))
      << "first appearance in 5 s";

  FlyRedpack::WorkAgain();
  EXPECT_EQ(screen.ChildCount(), 0u) << "no level prize of type 0";
  LevelRedData::Instance().UpdateLevelRedData(
      *wsnet::ReplyDict::Parse(R"({"l":[{"type":0,"prizeId":1,"level":1,"prize":500,"status":1}]})")
           ->List("l"));
  FlyRedpack::WorkAgain();
  ASSERT_EQ(screen.ChildCount(), 1u);
  auto* fly = screen.GetChild(0).GetComponent<FlyRedpack>();
  ASSERT_NE(fly, nullptr);
  // Half of the 720 wide screen is 360, and the packet turns 60 before that. Positions are counted
  // from the middle, so it enters at -300 and turns at 300.
  EXPECT_FLOAT_EQ(fly->parentWidth, 300.0f) << "turns inside the screen";
  EXPECT_NEAR(fly->GetGameObject().Transform().anchoredPosition.x, -300.0f, 1e-3);

  // A constant random value makes the flight the same on each run.
  RewardRandom::Set([] { return 0.9; });
  float maxX = -1e9f;
  bool turned = false;
  // At 0.1 s a step the loop covers up to 40 s. The limit only keeps a packet that never leaves
  // from hanging the test.
  for (int i = 0; i < 400 && !fly->GetGameObject().IsDestroyed(); ++i) {
    fly->Step(0.1f);
    const auto p = fly->GetGameObject().Transform().anchoredPosition;
    maxX = std::max(maxX, p.x);
    if (fly->dir == -1) turned = true;
    // The packet swings up and down around the height it started at, by 49 at the most; the small
    // extra allows for float rounding.
    EXPECT_LE(std::fabs(p.y - fly->beginY), 49.0f + 1e-3f);
  }
  EXPECT_TRUE(turned);
  // The turn is noticed only after a step has been made, so one step beyond the edge is allowed:
  // 18 * 4 * 0.1 = 7.2, which makes 307.2.
  EXPECT_LT(maxX, 300.0f + 18.0f * 4.0f * 0.1f + 1e-3f);
  // The packet is read after it has been destroyed, here and in the next check, so no engine frame
  // may be put in before them.
  EXPECT_TRUE(fly->GetGameObject().IsDestroyed()) << "gone after 15 s at an edge";
  EXPECT_GE(fly->nowTime, FlyRedpack::SHOW_TIME);
  auto rest = BuffTimeMgr::GetInstance().GetBuffItem(BuffTimeEnum::FlyPackRest);
  ASSERT_NE(rest, nullptr);
  EXPECT_GT(rest->remainSeconds, 100);
  FlyRedpack::Reset();
  LevelRedData::Instance().Clear();
  BuffTimeMgr::ResetInstance();
}

TEST_F(FlyRedpackTest, ATapOpensTheLevelRedPacketAndEndsTheFlight) {
  BuffTimeMgr::ResetInstance();
  engine::GameObject& screen = engine->Root().AddChild("Screen");
  screen.Transform().SetSize({720, 1280});
  FlyRedpack::Reset();
  FlyRedpack::InitWork(screen);
  // Created directly, so no level prize has to be loaded first; it is WorkAgain that waits for
  // one.
  FlyRedpack* fly = FlyRedpack::Create();
  ASSERT_NE(fly, nullptr);
  engine->RunFrame();
  fly->GetGameObject().GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::LevelRedpack));
  EXPECT_TRUE(fly->GetGameObject().IsDestroyed());
  // A tap has to start the same long rest as a flight that ran its full time, otherwise the packet
  // could come straight back.
  auto rest = BuffTimeMgr::GetInstance().GetBuffItem(BuffTimeEnum::FlyPackRest);
  ASSERT_NE(rest, nullptr);
  EXPECT_GT(rest->remainSeconds, 100) << "rests before it flies again";
  FlyRedpack::Reset();
  BuffTimeMgr::ResetInstance();
}

using BridgeTest = CashViewTest;

// Both classes wrap an earlier receiver, take over some of its calls and pass the others on. The
// recorders inside show which calls still get through.
TEST_F(BridgeTest, GainTipsBecomeMoneyPopTipsAndLevelPrizesAreAskedForTheServerClient) {
  MoneyPopTip::PosIndex = 0;
  wsnet::test::RecordingViews inner;
  RedPacketViewOpener views(inner);
  views.ShowMoneyTip("+0.50 USD");
  views.ShowTicketTip(3);
  // Money and ticket tips share one position counter, so the two together bring it to 2.
  EXPECT_EQ(MoneyPopTip::PosIndex, 2);
  EXPECT_TRUE(inner.moneyTips.empty());
  EXPECT_TRUE(inner.ticketTips.empty());
  views.HideBusyIndicator();
  EXPECT_EQ(inner.busyHidden, 1) << "the rest goes to the windows it had";

  wsnet::test::RecordingCash innerHooks;
  RedPacketCashHooks hooks(innerHooks);
  hooks.SendGetLevePrizeRequest(1);
  // The level prize request is answered by the server client and must not reach the wrapped hooks
  // too, or it would be handled twice.
  EXPECT_TRUE(innerHooks.levelPrize.empty());
  EXPECT_NE(Sent("getlevelprizedata.php").find(R"("type":1)"), std::string::npos);
  hooks.AddBuffTime(3, 120);
  ASSERT_EQ(innerHooks.buffAdds.size(), 1u);

  // Without the cash canvas the tip falls back to the earlier windows.
  engine.reset();
  views.ShowMoneyTip("+1");
  EXPECT_EQ(inner.moneyTips.size(), 1u);
}

}  // namespace
