// The cash sign-in tasks view against a fake server client and an ad
// facade the test finishes: its rows, when a video comes first, and what
// the player is told when the server refuses.
#include <gtest/gtest.h>

#include "activities/sign/CashSignData.h"
#include "activities/sign/UICashSignView.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/IAdService.h"
#include "tests/net/support/FakeClient.h"
#include "tests/ui/TestEngine.h"
#include "ui/UIBaseView.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RewardAds.h"

namespace {

// Keeps the finish callback instead of showing a video. An empty name tells the tests that no
// video was asked for.
class Ads final : public game::IAdService {
 public:
  game::AD_FINISH_STATE listener;
  std::string name;
  bool IsRewardReady() override { return true; }
  void ShowRewardedAd(game::AD_FINISH_STATE l, const std::string& n, bool, const std::string&) override {
    listener = std::move(l);
    name = n;
  }
  void ShowInterstitialAdProb2() override {}
  void ShowBannerAd() override {}
  void SetIsInGame(bool) override {}
  void PurchaseCoin(const std::string&) override {}
  engine::Event<std::string>& PurchaseCompleted() override { return m_purchase; }

 private:
  engine::Event<std::string> m_purchase;
};

// Builds one task as JSON. The amount is written with six decimals, such as 1.500000, which is
// still a valid JSON number; the rows format it themselves.
std::string Task(int id, int count, int done, int status, double amount, bool today = false, int sons = 0) {
  return R"({"signId":)" + std::to_string(id) + R"(,"signCount":)" + std::to_string(count) +
         R"(,"finishSignCount":)" + std::to_string(done) + R"(,"sonCount":)" + std::to_string(sons) +
         R"(,"finishSonCount":0,"showCount":1,"status":)" + std::to_string(status) +
         R"(,"signedToday":)" + (today ? "true" : "false") + R"(,"prize":{"type":1,"score":10000,"amount":)" +
         std::to_string(amount) + "}}";
}

// Wraps tasks into a successful reply. The data and sign requests are both answered with this
// shape.
std::string Reply(const std::string& tasks, bool today) {
  return R"({"result":"success","isTodaySigned":)" + std::string(today ? "true" : "false") + R"(,"signList":[)" +
         tasks + "]}";
}

// Opens the real view on a canvas with a logged-in fake client. Opening sends the data request,
// which stays unanswered until a test calls Data, so each test picks its own tasks.
class UICashSignViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CashSignData::Instance().Clear();
    engine = testing_ui::MakeEngine(0.1f);
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
    LocalizeUtil::Reload();
    net = std::make_unique<wsnet::test::FakeClient>();
    net->LogIn();
    RewardAds::Set(&ads);
    ViewContoller::SetEntryCheck([] { return true; });
    ASSERT_NE(ViewContoller::CreateCanvas(engine->Root()), nullptr);
    engine->RunFrame();
    UICashSignView::Register();
    // The view is looked up at every call and not captured, because a reply may arrive after it
    // has closed.
    CashSignData::Instance().SetRefreshListener([] {
      if (UICashSignView* v = UICashSignView::Instance()) v->Redraw();
    });
    previousCashOut = UICashSignView::SetCashOut([this] { ++cashOuts; });
    // Drops the requests recorded so far, so that the one Data answers was sent by opening the
    // view.
    net->transport.Clear();
    view = UICashSignView::Open();
    ASSERT_NE(view, nullptr);
    engine->RunFrame();
  }
  // The hooks and the data listener go first, so nothing calls into the fixture while it comes
  // apart. The engine, and the view with it, is destroyed before the client.
  void TearDown() override {
    UICashSignView::SetCashOut(previousCashOut);
    CashSignData::Instance().SetRefreshListener({});
    CashSignData::Instance().Clear();
    RewardAds::Set(nullptr);
    ViewContoller::SetEntryCheck({});
    engine.reset();
    net.reset();
  }
  // Needs a data request waiting to be answered. The frame afterwards lets the redrawn rows settle
  // before they are read.
  void Data(const std::string& reply) {
    ASSERT_TRUE(net->transport.ReplyTo("getcashsigndata.php", reply));
    engine->RunFrame();
  }
  UICashSignItem& Row(std::size_t i) { return *view->items.at(i); }
  static bool On(const engine::Button* b) { return b && b->GetGameObject().ActiveSelf(); }
  // A hidden label reads as empty, so old text left in it does not count as shown.
  static std::string StateOf(const UICashSignItem& row) {
    return row.labState && row.labState->GetGameObject().ActiveSelf() ? row.labState->GetText() : "";
  }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<wsnet::test::FakeClient> net;
  Ads ads;
  // Not owned here; once the view has closed it must no longer be used.
  UICashSignView* view = nullptr;
  int cashOuts = 0;
  std::function<void()> previousCashOut;
};

// Covers the three states with statuses 2, 1 and 0: ready to cash out, in progress and locked. The
// ids are out of numeric order, and the rows are expected in the order of the reply.
TEST_F(UICashSignViewTest, RowsShowEachTaskByItsState) {
  Data(Reply(Task(60100, 3, 3, 2, 1.0) + "," + Task(60102, 5, 1, 1, 1.5, true) + "," +
                 Task(60101, 7, 0, 0, 10.0, false, 3),
             true));
  ASSERT_EQ(view->items.size(), 3u);
  UICashSignItem& done = Row(0);
  EXPECT_EQ(done.labAmount->GetText(), "1.00 USD");
  EXPECT_EQ(StateOf(done), LocalizeUtil::GetText("cash_sign_ready"));
  EXPECT_TRUE(On(done.btnCashOut));
  EXPECT_FALSE(On(done.btnSign));
  UICashSignItem& today = Row(1);
  EXPECT_EQ(today.labProgress->GetText(), "1/5 days");
  // One day of five signed gives a fill of 0.2.
  EXPECT_FLOAT_EQ(today.progress->fillAmount, 0.2f);
  EXPECT_EQ(StateOf(today), LocalizeUtil::GetText("cash_sign_signed"));
  EXPECT_FALSE(On(today.btnSign)) << "one cash sign-in a day";
  UICashSignItem& locked = Row(2);
  // The friends part of the sentence comes from the sonCount of 3 passed for this task.
  EXPECT_EQ(locked.labDesc->GetText(), "Sign in on 7 days and invite 3 friends");
  // The amount named is that of the row just above, 60102, and not of the first task, which is
  // already finished.
  EXPECT_EQ(StateOf(locked), "Complete the 1.50 USD cash sign-in first") << "names the task it waits for";
  EXPECT_FALSE(On(locked.btnSign));

  // Invoking the button runs the cash-out hook and closes the view, so the row references above
  // are not used after this.
  done.btnCashOut->onClick.Invoke();
  engine->RunFrame();
  EXPECT_EQ(cashOuts, 1);
  EXPECT_EQ(UICashSignView::Instance(), nullptr) << "the withdrawal view takes over";
}

// Goes through two server days on one task. The finished count decides about the video: 0 signs at
// once, 1 asks for a video first.
TEST_F(UICashSignViewTest, OnlyTheVeryFirstSignInComesWithoutAVideo) {
  Data(Reply(Task(60100, 3, 0, 1, 1.0), false));
  ASSERT_TRUE(On(Row(0).btnSign));
  EXPECT_FALSE(Row(0).videoMark->ActiveSelf());
  Row(0).btnSign->onClick.Invoke();
  EXPECT_TRUE(ads.name.empty()) << "no video for the first sign-in";
  EXPECT_NE(net->JsonTo("cashsign.php").find(R"("signId":60100)"), std::string::npos);
  ASSERT_TRUE(net->transport.ReplyTo("cashsign.php", Reply(Task(60100, 3, 1, 1, 1.0, true), true)));
  engine->RunFrame();
  EXPECT_EQ(Row(0).labProgress->GetText(), "1/3 days");
  EXPECT_FALSE(On(Row(0).btnSign));

  // The next server day: a video first, and nothing is sent unless it was watched.
  net->transport.Clear();
  // The request from opening the view has been answered, so a new one is needed for the next reply
  // to have something to answer.
  CashSignData::Instance().SendSignDataRequest();
  Data(Reply(Task(60100, 3, 1, 1, 1.0), false));
  ASSERT_TRUE(On(Row(0).btnSign));
  EXPECT_TRUE(Row(0).videoMark->ActiveSelf());
  Row(0).btnSign->onClick.Invoke();
  EXPECT_EQ(ads.name, UICashSignView::kVideoName);
  // The skip leaves the button usable, which is what lets the second attempt below start another
  // video.
  ads.listener(game::AdFinishState::ADState_RewardedAdSkip);
  EXPECT_EQ(net->transport.Find("cashsign.php"), -1) << "a skipped video signs nothing";
  EXPECT_TRUE(Row(0).btnSign->Interactable());
  Row(0).btnSign->onClick.Invoke();
  ads.listener(game::AdFinishState::ADState_RewardedAdCompleted);
  EXPECT_NE(net->transport.Find("cashsign.php"), -1);
  // The button is locked from sending until the reply, so a second tap cannot send the sign-in
  // twice.
  EXPECT_FALSE(Row(0).btnSign->Interactable()) << "busy until the server answers";
}

// Each case sends one request and reads the result given to its callback. Here signedIn is true
// just for the well-formed success, and told just for the refusal with status -5; a success whose
// list holds a broken entry counts as not signed.
TEST_F(UICashSignViewTest, TheSignReplyTellsHowItEnded) {
  struct Case {
    const char* reply;
    bool signedIn, told;
  } cases[] = {
      {R"({"result":"success","isTodaySigned":true,"signList":[]})", true, false},
      {R"({"result":"error","status":-5,"retMsg":"Already signed in today."})", false, true},
      {R"({"result":"error","status":-7,"retMsg":"no such cash sign-in task"})", false, false},
      {nullptr, false, false},  // the transport failed
      {R"({"result":"success","signList":[{"signId":1}]})", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply ? c.reply : "no reply");
    net->transport.Clear();
    // Starts empty in every case, so has_value() proves that the callback ran, even when the
    // transport failed.
    std::optional<CashSignResult> result;
    CashSignData::Instance().SendSignRequest(60100, [&](CashSignResult r) { result = r; });
    if (c.reply != nullptr) {
      ASSERT_TRUE(net->transport.ReplyTo("cashsign.php", c.reply));
    } else {
      const int i = net->transport.Find("cashsign.php");
      // Find returns -1 when there is no such request, which must be ruled out before the cast to
      // an unsigned index.
      ASSERT_GE(i, 0);
      net->transport.Fail(static_cast<std::size_t>(i));
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->signedIn, c.signedIn);
    EXPECT_EQ(result->told, c.told);
  }
}

// The reply carries no message and its status is not the -5 that counts as told, so the view has
// to put up a tip of its own.
TEST_F(UICashSignViewTest, ARefusalWithoutTheServersOwnMessageSaysTheSignInFailed) {
  Data(Reply(Task(60100, 3, 0, 1, 1.0), false));
  Row(0).btnSign->onClick.Invoke();
  ASSERT_TRUE(net->transport.ReplyTo("cashsign.php", R"({"result":"error","status":-7})"));
  engine->RunFrame();
  ASSERT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::MessageTip));
  const UIBaseView* message = ViewContoller::instance()->GetView(ENUM_VIEWS::MessageTip);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->Root().Parent(), view->GetGameObject().Parent());
  // Among children of one parent a later sibling is drawn on top, hence the check for the shared
  // parent first.
  EXPECT_GT(message->Root().SiblingIndex(), view->GetGameObject().SiblingIndex()) << "the message comes over the view";
  EXPECT_TRUE(On(Row(0).btnSign)) << "the player may try again";
  EXPECT_TRUE(Row(0).btnSign->Interactable());
}

}  // namespace
