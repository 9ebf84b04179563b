// The dividend views, driven headless through the view controller against a
// fake server client.
#include <gtest/gtest.h>

#include <functional>

#include "activities/profit/ProfitAssistantView.h"
#include "activities/profit/ProfitCloseTip.h"
#include "activities/profit/ProfitCompoundView.h"
#include "activities/profit/ProfitDataMgr.h"
#include "activities/profit/ProfitGainView.h"
#include "activities/profit/ProfitInfoView.h"
#include "activities/profit/ProfitMainView.h"
#include "activities/profit/ProfitRankCellView.h"
#include "activities/profit/ProfitRankView.h"
#include "activities/profit/ProfitRequests.h"
#include "activities/profit/ProfitViews.h"
#include "activities/profit/ProfitWithdrawView.h"
#include "config/ResourceText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/activities/rewards/RewardTestKit.h"

namespace {

// Wheel 1 holds prizes 11, 12 and 13 and wheel 2 holds prize 21. One invitation today meets wheel
// 1's need of 1 but not wheel 2's need of 3. Both wheels have one use left, so a lock on wheel 2
// can come from the invitations alone.
constexpr const char* kWheels =
    R"({"result":"success","bonusWheelEnabled":true,"dailySonCount":1,"prizeList":[)"
    R"([{"prizeId":11,"descr":"30","prize":{"cate":1,"count":30}},{"prizeId":12,"descr":"none","prize":{"cate":6}},)"
    R"({"prizeId":13,"descr":"200","prize":{"cate":3,"count":200}}],)"
    R"([{"prizeId":21,"descr":"300","prize":{"cate":3,"count":300}}]],)"
    R"("sonCountList":[{"type":1,"count":1},{"type":2,"count":3}],)"
    R"("usableCountList":[{"type":1,"count":1},{"type":2,"count":1}]})";

class ProfitViewsTest : public rewardtest::CashViewTest {
 protected:
  void SetUp() override {
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
    rewardtest::CashViewTest::SetUp();
    // The data manager is a singleton that outlives each fixture, so it is emptied before the
    // hooks go in. Tests then feed it their own figures.
    ProfitDataMgr::ResetInstance();
    ProfitViews::RegisterBuilders();
    ProfitRequests::AttachDataHooks();
    // Gives the fixture's hooks object the step that takes the data hooks out again, by installing
    // an empty set.
    hooks.Undo([] { (void)ProfitDataMgr::SetHooks({}); });
  }
  // The base fixture comes down first and the data goes last, so figures fed in by one test do not
  // reach the next.
  void TearDown() override {
    rewardtest::CashViewTest::TearDown();
    ProfitDataMgr::ResetInstance();
  }
  // Gives null both when the controller makes no object and when its root lacks the component, so
  // callers assert on the result before using it.
  template <typename View>
  View* Open(ENUM_VIEWS id) {
    engine::GameObject* root = controller->CreateView(id);
    return root ? root->GetComponent<View>() : nullptr;
  }
  // Answers the request whose address ends in `suffix`, then runs one frame so the caller can
  // check the view at once. A failed assertion here leaves this helper but not the calling test,
  // which goes on to its own checks.
  void Reply(const std::string& suffix, const std::string& body) {
    ASSERT_TRUE(net->transport.ReplyTo(suffix, body)) << suffix;
    engine->RunFrame();
  }
};

TEST_F(ProfitViewsTest, DismissingTheCloseTipNeverRunsItsCallback) {
  int videos = 0;
  // A run of the callback leaves two traces, the counter and a request at the fake ad service, and
  // both are checked.
  const auto startVideo = [&] {
    ++videos;
    ads.ShowRewardedAd([](game::AdFinishState) {}, "close", true, "ProfitClose");
  };
  ViewContoller::ShowProfitTipUI(startVideo);
  auto* tip = controller->centerContainer->GetComponentInChildren<ProfitCloseTip>();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->labTitle->GetText(), LocalizeUtil::GetText("world_des1"));
  tip->close->onClick.Invoke();
  // The frame lets the closed tip leave the container, and would also let a callback put off to
  // the next frame show up in the counter.
  engine->RunFrame();
  EXPECT_EQ(videos, 0);
  EXPECT_TRUE(ads.requests.empty());
  EXPECT_EQ(controller->centerContainer->GetComponentInChildren<ProfitCloseTip>(), nullptr);

  // The same callback on a second tip, this time confirmed. This proves it is really wired:
  // without it, the zero counts above would also pass for a tip that drops its callback
  // altogether.
  ViewContoller::ShowProfitTipUI(startVideo);
  tip = controller->centerContainer->GetComponentInChildren<ProfitCloseTip>();
  ASSERT_NE(tip, nullptr);
  tip->ok->onClick.Invoke();
  engine->RunFrame();
  EXPECT_EQ(videos, 1);
  EXPECT_EQ(ads.requests.size(), 1u);
}

TEST_F(ProfitViewsTest, OverviewAsksForBonusDataAndShowsTheServersFigures) {
  // Opening the view must itself send the request, because nothing else in the test asks for the
  // data before Reply needs a request to answer.
  auto* view = Open<ProfitMainView>(ENUM_VIEWS::ProfitMain);
  ASSERT_NE(view, nullptr);
  Reply(
      "getbonusdata.php",
      R"({"result":"success","point":2,"amount":3.5,"gainsPerPoint":14.4,"totalPoint":120,"todayProduceCount":4,)"
      R"("preProduceCount":6,"platformGains":1728,"totalPlatformGains":9000.25})");
  EXPECT_EQ(view->gainsPerPoint->GetText(), "14.4");
  EXPECT_EQ(view->totalPoint->GetText(), "120");
  EXPECT_EQ(view->totalPlatformGains->GetText(), "9000.25");
  // The 2 is the reply's "point" field, put into the localized sentence as a 64-bit number.
  EXPECT_EQ(view->myDragons->GetText(), LocalizeUtil::GetText("profit_my_dragons", 2LL));
  // The dragon ranking follows the bonus data.
  EXPECT_NE(Sent("getrankinglist.php").find("\"rankingType\":1"), std::string::npos);
}

TEST_F(ProfitViewsTest, CompoundingWithTooFewPiecesAsksNothingOfTheServer) {
  // The data goes in before the view opens, so the counts are there without a server reply. Type 5
  // has 5 pieces where the other four types have 6.
  ProfitDataMgr::getInstance().AnalysisData(*wsnet::ReplyDict::Parse(
      R"({"pieceList":[{"type":1,"count":6},{"type":2,"count":6},{"type":3,"count":6},{"type":4,"count":6},{"type":5,"count":5}]})"));
  auto* view = Open<ProfitCompoundView>(ENUM_VIEWS::ProfitCompound);
  ASSERT_NE(view, nullptr);
  // The labels count from 0 and the piece types from 1, so index 4 is type 5.
  EXPECT_EQ(view->pieceCounts[4]->GetText(), "x5");
  view->CompoundClick();
  // Checking for a request that must not come needs some waiting: 240 frames give an animation or
  // a delayed send time to finish. The button must then be usable, so a refused click does not
  // leave it locked.
  for (int i = 0; i < 240; ++i) engine->RunFrame();
  EXPECT_EQ(CountTo("createbonuspiece.php"), 0);
  EXPECT_TRUE(view->compound->Interactable());
}

TEST_F(ProfitViewsTest, WheelsUnlockByTodaysInvitationsAndAFailedSpinGivesTheControlsBack) {
  auto* view = Open<ProfitAssistantView>(ENUM_VIEWS::ProfitAssistant);
  ASSERT_NE(view, nullptr);
  Reply("getbonuswheeldata.php", kWheels);
  EXPECT_TRUE(view->spin->Interactable());
  // Cell 1 is prize 12, whose "cate" is 6: its description goes into the word label and the number
  // label is hidden.
  EXPECT_EQ(view->tableList[1].word->GetText(), "none");  // a word prize
  EXPECT_FALSE(view->tableList[1].numText->GetGameObject().ActiveSelf());
  EXPECT_FALSE(view->tableList[3].cell->ActiveSelf());  // three prizes, three cells
  view->OnValueChanged(2);                              // one invitation of the three wheel 2 needs
  // Wheel 2 still has a use left in the data, so it is the count of invitations, 1 against 3, that
  // locks the button.
  EXPECT_FALSE(view->spin->Interactable());
  view->OnValueChanged(1);
  // The spin starts turning before the server has answered, and the close button is locked
  // meanwhile so the view cannot be left halfway.
  view->StartPlay();
  EXPECT_TRUE(view->turn.Spinning());
  EXPECT_FALSE(view->closeButton->Interactable());
  EXPECT_NE(Sent("rotatebonuswheel.php").find("\"type\":1"), std::string::npos);
  view->OnValueChanged(2);  // ignored while spinning
  EXPECT_EQ(view->curOpen, 1);
  // "result" says the call itself went through, while a "retCode" other than 0 refuses the spin.
  // The wheel must stop at once and free both buttons; wheel 1 can be spun again because the
  // refusal did not use up its one turn.
  Reply("rotatebonuswheel.php", R"({"result":"success","retCode":1,"retMsg":"no"})");
  EXPECT_FALSE(view->turn.Spinning());
  EXPECT_TRUE(view->closeButton->Interactable());
  EXPECT_TRUE(view->spin->Interactable());
}

TEST_F(ProfitViewsTest, ASpinStopsOnTheCellOfTheServersPrize) {
  auto* view = Open<ProfitAssistantView>(ENUM_VIEWS::ProfitAssistant);
  ASSERT_NE(view, nullptr);
  Reply("getbonuswheeldata.php", kWheels);
  view->StartPlay();
  // Prize 13 is third in wheel 1's list (11 is index 0, 12 is index 1, 13 is index 2), which is
  // where the 2 expected below comes from.
  Reply("rotatebonuswheel.php", R"({"result":"success","retCode":0,"type":1,"usableCount":0,"prizeId":13})");
  // The spin asks for the limited dragon and the wheels again.
  EXPECT_EQ(CountTo("getbonusbuff.php"), 1);
  // After a granted spin the wheel runs on until it reaches its cell. The limit of 2000 frames
  // keeps a wheel that does not stop from hanging the test, and the check after the loop tells the
  // two ways out apart.
  for (int i = 0; i < 2000 && view->turn.Spinning(); ++i) engine->RunFrame();
  EXPECT_FALSE(view->turn.Spinning());
  EXPECT_EQ(view->turn.CurSelectedIndex, 2);
  EXPECT_TRUE(view->tableList[2].selected->ActiveSelf());
}

}  // namespace

namespace {

TEST_F(ProfitViewsTest, CashOutOffersTheHeldTicketsAndNeedsABoundAccount) {
  // The ticket list names two amounts: 10 yuan with one ticket held, and 50 yuan with none. An
  // amount missing from the list hides its option, while a count of 0 makes the option unusable.
  ProfitDataMgr::getInstance().AnalysisData(*wsnet::ReplyDict::Parse(
      R"({"amount":12,"ticketList":[{"type":1,"amount":10,"count":1},{"type":2,"amount":50,"count":0}]})"));
  auto* view = Open<ProfitWithdrawView>(ENUM_VIEWS::ProfitWithdraw);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->valueText->GetText(), "12");
  // No 1- or 5-yuan ticket: those options are hidden and the 10 yuan one comes first.
  EXPECT_FALSE(view->TList[0]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(view->TList[1]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(view->TList[3]->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(view->TList[2]->GetGameObject().Transform().anchoredPosition.x, -180.5f);
  // This is the server's ticket type, not the option's place: option 2 is the 10 yuan one, and its
  // ticket has type 1. The same value goes out in the request below.
  EXPECT_EQ(view->redeemType, 1);
  EXPECT_TRUE(view->TList[2]->Interactable());
  EXPECT_FALSE(view->TList[4]->Interactable());  // no 50-yuan ticket
  // Without a bound account the binding prompt comes instead of a request.
  net->client->unionId.reset();
  view->WithdrawClick();
  engine->RunFrame();
  EXPECT_EQ(CountTo("redeembonus.php"), 0);
  net->client->unionId = "union-1";
  // The same view is clicked again, so the refused attempt must not have left it locked.
  view->WithdrawClick();
  EXPECT_NE(Sent("redeembonus.php").find("\"type\":1"), std::string::npos);
  // The new balance, 12 - 10 = 2, is taken from the reply, and a successful cash-out is followed
  // by one request for the records.
  Reply("redeembonus.php", R"({"result":"success","retCode":0,"amount":2,"ticketList":[]})");
  EXPECT_EQ(view->valueText->GetText(), "2");
  EXPECT_EQ(CountTo("getredeembonusrecord.php"), 1);
}

}  // namespace

namespace {

TEST_F(ProfitViewsTest, GainViewShowsThePieceTheDragonOrTheWheelPrize) {
  struct Case {
    const char* type;
    const char* enumType;
    const char* showTime;
    const char* picture;  // text key, or the time itself
    bool timeShown;
  };
  // Types 3 and 10 pick a text by key, while type 6 takes its look from "EnumType". In the last
  // row "isShowTime" is true and the time line is still hidden, because a word prize overrides it.
  const Case cases[] = {
      {"3", "", "false", "profit_piece_3", false},
      {"10", "", "false", "profit_dragon", false},
      {"6", "1", "true", "", true},
      {"6", "6", "true", "", false},  // a word prize has no time line
  };
  for (const auto& c : cases) {
    ViewParams params;
    params.Set("type", c.type).Set("isShowTime", c.showTime).Set("time", "30分钟");
    // An empty entry leaves the parameter out altogether, so the first two cases test a view that
    // was not given the key at all.
    if (*c.enumType) params.Set("EnumType", c.enumType);
    engine::GameObject* root = controller->CreateView(ENUM_VIEWS::ProfitGain, params);
    ASSERT_NE(root, nullptr);
    auto* view = root->GetComponent<ProfitGainView>();
    ASSERT_NE(view, nullptr);
    const std::string picture = *c.picture ? LocalizeUtil::GetText(c.picture) : "30分钟";
    EXPECT_EQ(view->pictureText->GetText(), picture) << c.type;
    EXPECT_EQ(view->timeText->GetGameObject().ActiveSelf(), c.timeShown) << c.type << "/" << c.enumType;
    // Each view is closed and given a frame to go before the next case opens the same id.
    view->CloseView();
    engine->RunFrame();
  }
}

}  // namespace

namespace {

// The ranking's rows come from their own template, one per frame: the first
// three wear a badge, the others their number, and the player's own row
// is gold and says so.
TEST_F(ProfitViewsTest, RankingRowsShowBadgesNumbersAndThePlayersOwnRow) {
  // The ranking is stored before the view opens, and the last argument repeats the reply's
  // "rankingType". The player is second, and that entry has an empty nickname.
  ProfitDataMgr::getInstance().AnalysisRank(
      *wsnet::ReplyDict::Parse(
          R"({"rankingType":1,"myRanking":2,"myScore":31,"rankingList":[)"
          R"({"ranking":1,"playerId":17,"score":42,"nickname":"Lin"},{"ranking":2,"playerId":9,"score":31,"nickname":""},)"
          R"({"ranking":3,"playerId":23,"score":18,"nickname":"Jun"},{"ranking":4,"playerId":4,"score":9,"nickname":"Ada"}]})"),
      1);
  auto* view = Open<ProfitRankView>(ENUM_VIEWS::ProfitRank);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->content, nullptr);
  // Four rows at one per frame need at least four frames; 12 leaves room to spare.
  for (int i = 0; i < 12; ++i) engine->RunFrame();
  EXPECT_FALSE(view->labEmpty->GetGameObject().ActiveSelf());

  struct Case {
    const char* row;
    bool badge;
    const char* nickname;
  };
  // The second row is the player's own entry, yet in the list it is drawn like the others: a
  // badge, and "-" in place of the empty nickname.
  const Case cases[] = {
      {"rank1", true, "Lin"}, {"rank2", true, "-"}, {"rank3", true, "Jun"}, {"rank4", false, "Ada"}};
  // Starts far above any row so that the first comparison passes; after that each row must lie
  // lower than the one before.
  float above = 1e9f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    engine::GameObject* object = view->content->Find(c.row);
    ASSERT_NE(object, nullptr);
    auto* cell = object->GetComponent<ProfitRankCellView>();
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->MissingChildren().empty());
    EXPECT_EQ(cell->badge->ActiveSelf(), c.badge);
    EXPECT_EQ(cell->ranking->GetGameObject().ActiveSelf(), !c.badge);
    EXPECT_EQ(cell->nickname->GetText(), c.nickname);
    const float y = object->Transform().anchoredPosition.y;
    EXPECT_LT(y, above) << "rows go down the list in ranking order";
    above = y;
  }
  EXPECT_EQ(view->content->Find("rank5"), nullptr);

  // The player's own row sits in a holder of its own outside the list, and its figures match
  // "myRanking" and "myScore".
  engine::GameObject* mine = view->mineRow->Find("mine");
  ASSERT_NE(mine, nullptr);
  auto* own = mine->GetComponent<ProfitRankCellView>();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->nickname->GetText(), LocalizeUtil::GetText("profit_rank_me"));
  EXPECT_EQ(own->ranking->GetText(), "2");
  EXPECT_TRUE(own->ranking->GetGameObject().ActiveSelf()) << "the player's row shows the place, not a badge";
  EXPECT_EQ(own->score->GetText(), LocalizeUtil::GetText("profit_rank_score", 31LL));
}

// The four information pages share one layout; each id opens its own page.
TEST_F(ProfitViewsTest, EachInformationPageOpensWithItsOwnText) {
  const std::pair<ENUM_VIEWS, const char*> pages[] = {
      {ENUM_VIEWS::ProfitEarnings, "profit_info_earnings"},
      {ENUM_VIEWS::ProfitDetails, "profit_info_details"},
      {ENUM_VIEWS::ProfitDetailFriend, "profit_info_friends"},
      {ENUM_VIEWS::ProfitWithDrwDetailView, "profit_info_withdraw"}};
  for (const auto& [id, key] : pages) {
    SCOPED_TRACE(key);
    auto* view = Open<ProfitInfoView>(id);
    ASSERT_NE(view, nullptr);
    // The title's key is the text's key with "_title" added. The key is a plain C string, so it is
    // wrapped in std::string before the two can be joined.
    EXPECT_EQ(view->labTitle->GetText(), LocalizeUtil::GetText(std::string(key) + "_title"));
    EXPECT_EQ(view->labText->GetText(), LocalizeUtil::GetText(key));
    view->CloseView();
    engine->RunFrame();
  }
}

}  // namespace

namespace {

// A view whose template lacks every child still opens, refreshes, takes
// its clicks and closes: the missing parts are named, never a crash.
TEST_F(ProfitViewsTest, AViewOnATemplateWithoutItsChildrenOpensAndNamesWhatIsMissing) {
  // Pieces, a ticket and an open wheel are all supplied, so that the clicks below are not turned
  // away for want of data before they reach the missing children.
  ProfitDataMgr::getInstance().AnalysisData(*wsnet::ReplyDict::Parse(
      R"({"point":1,"amount":12,"ticketList":[{"type":1,"amount":10,"count":1}],)"
      R"("pieceList":[{"type":1,"count":6},{"type":2,"count":6},{"type":3,"count":6},{"type":4,"count":6},{"type":5,"count":6}]})"));
  ASSERT_TRUE(ProfitDataMgr::getInstance().AnalysisWheelData(*wsnet::ReplyDict::Parse(kWheels)));
  struct Case {
    ENUM_VIEWS id;
    // Adds the view under test and returns it as its base. The lambdas spell out the return type
    // because a deduced one would drop the reference.
    std::function<UIBaseView&(engine::GameObject&)> add;
    std::function<void(UIBaseView&)> use;  // what a player would press
    bool closes = false;                   // ... which closes the view
  };
  const Case cases[] = {
      {ENUM_VIEWS::ProfitMain,
       [](engine::GameObject& o) -> UIBaseView& { return o.AddComponent<ProfitMainView>(); },
       [](UIBaseView& v) { static_cast<ProfitMainView&>(v).RankClick(); }},
      {ENUM_VIEWS::ProfitCompound,
       [](engine::GameObject& o) -> UIBaseView& { return o.AddComponent<ProfitCompoundView>(); },
       [](UIBaseView& v) { static_cast<ProfitCompoundView&>(v).CompoundClick(); }},
      {ENUM_VIEWS::ProfitRank,
       [](engine::GameObject& o) -> UIBaseView& { return o.AddComponent<ProfitRankView>(); },
       [](UIBaseView&) {}},
      {ENUM_VIEWS::ProfitGain,
       [](engine::GameObject& o) -> UIBaseView& { return o.AddComponent<ProfitGainView>(); },
       [](UIBaseView&) {}},
      {ENUM_VIEWS::ProfitWithdraw,
       [](engine::GameObject& o) -> UIBaseView& { return o.AddComponent<ProfitWithdrawView>(); },
       [](UIBaseView& v) { static_cast<ProfitWithdrawView&>(v).WithdrawClick(); }},
      {ENUM_VIEWS::ProfitAssistant,
       [](engine::GameObject& o) -> UIBaseView& { return o.AddComponent<ProfitAssistantView>(); },
       [](UIBaseView& v) {
         // Switches to the locked wheel and back first, so the spin starts on wheel 1, which the
         // data leaves open.
         auto& wheels = static_cast<ProfitAssistantView&>(v);
         wheels.OnValueChanged(2);
         wheels.OnValueChanged(1);
         wheels.StartPlay();
       }},
      {ENUM_VIEWS::ProfitEarnings,
       [](engine::GameObject& o) -> UIBaseView& { return o.AddComponent<ProfitInfoView>(); },
       [](UIBaseView&) {}},
      {ENUM_VIEWS::ProfitCloseTip,
       [](engine::GameObject& o) -> UIBaseView& { return o.AddComponent<ProfitCloseTip>(); },
       [](UIBaseView& v) { static_cast<ProfitCloseTip&>(v).BtnOkClick(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.id));
    // A new object with no children at all; the view's search for its parts has nothing to find.
    engine::GameObject& top = controller->centerContainer->AddChild("Bare");
    UIBaseView& view = c.add(top);
    engine->RunFrame();
    EXPECT_FALSE(view.MissingChildren().empty());
    ViewParams params;
    params.Set("type", 3);
    view.InitView(c.id, params);
    view.RefreshView();
    c.use(view);
    // A view that closed itself in `use` is not touched again, since `view` is a plain reference
    // and its object may go with the next frame.
    if (!c.closes) {
      for (int i = 0; i < 30; ++i) engine->RunFrame();
      view.CloseView();
    }
    engine->RunFrame();
  }
  // Every case names its object "Bare", so this one search shows that all eight views were
  // removed.
  EXPECT_EQ(controller->centerContainer->Find("Bare"), nullptr);
}

}  // namespace
