// The first-login red packet, headless on a fixed 0.1 s step through the
// view controller and the shipped template, against a fake server client.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "activities/sign/UILoginReward.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/Engine.h"
#include "engine/core/ScopedHook.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "storage/LocalSaveMgr.h"
#include "storage/UserDefault.h"
#include "tests/net/support/FakeClient.h"
#include "tests/ui/TestEngine.h"
#include "ui/ViewContoller.h"

namespace {

// Marks a value that a case does not check. NaN is unequal even to itself, so it has to be
// recognised with std::isnan and not with ==.
constexpr float kSkip = std::numeric_limits<float>::quiet_NaN();

// Sets up a player on the first login with the view closed; each test that needs the view calls
// Open. Time passes just when frames are run, which makes the animation checks repeatable.
class LoginRewardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_ui::MakeEngine(0.1f);
    ASSERT_NE(engine, nullptr);
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
    LocalizeUtil::Reload();
    net = std::make_unique<wsnet::test::FakeClient>();
    // The 12345 is the balance that the view later shows as 1.23.
    net->LogIn(wsnet::test::LoginReply(12345, 5));
    // Stores the first-login flag as 1; closing the view is expected to turn it into 2.
    LocalSaveMgr::UpdateFirstLogin(true);
    hooks.Set(&ViewContoller::SetEntryCheck, [] { return true; });
    UILoginReward::Register();
    ASSERT_NE(ViewContoller::CreateCanvas(engine->Root()), nullptr);
    engine->RunFrame();
    controller = ViewContoller::instance();
    ASSERT_NE(controller, nullptr);
  }
  // The engine is destroyed while the client still exists. The text table is loaded again because
  // one test overwrites an entry in it, which would otherwise reach the tests after it.
  void TearDown() override {
    hooks.RestoreAll();
    engine.reset();
    net.reset();
    LocalizeUtil::Reload();
  }

  // Returns null when the controller creates no view. The callback passed in counts how often the
  // game was told to begin.
  UILoginReward* Open() {
    ViewParams params;
    params.SetAction("gameCallback", [this] { ++gameBegins; });
    engine::GameObject* object = controller->CreateView(ENUM_VIEWS::OpenRedpack, params);
    if (object == nullptr) return nullptr;
    return object->GetComponentInChildren<UILoginReward>();
  }
  // The layout is brought up to date first, so that the centre matches where the object is now.
  // The click is just queued: it takes effect in the next frame, which the caller has to run.
  void Tap(engine::GameObject& object) {
    engine->UpdateLayout();
    const engine::Vector2 p = object.Transform().ScreenRect().Center();
    engine->Input().InjectClick(p.x, p.y);
  }
  // Runs frames until `seconds` have passed since `elapsed`.
  void RunTo(float& elapsed, float seconds) {
    // Takes times measured from one start and runs the difference: going from 0.3 to 0.6 runs 0.3
    // s. The times must therefore ascend.
    testing_ui::RunSeconds(*engine, seconds - elapsed);
    elapsed = seconds;
  }
  // An object without a group counts as fully opaque.
  static float Alpha(const engine::GameObject& o) {
    const auto* group = o.GetComponent<engine::CanvasGroup>();
    return group ? group->alpha : 1.0f;
  }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<wsnet::test::FakeClient> net;
  ViewContoller* controller = nullptr;
  int gameBegins = 0;
  engine::ScopedHooks hooks;
};

// Checks the view before a frame has run, then during and after the pop-in.
TEST_F(LoginRewardTest, OpensWithTheMoneyHiddenAndPopsTheRedPacketIn) {
  UILoginReward* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(ViewContoller::IsOpenRedpack());
  EXPECT_EQ(view->labMoney->GetText(), "1.23 " + LocalizeUtil::GetText("rmb_yuan"));
  EXPECT_EQ(view->labTip->GetText(), LocalizeUtil::GetText("First_Redpack"));
  EXPECT_EQ(view->labMoney->color.a, 0.0f);
  EXPECT_EQ(view->labTip->color.a, 0.0f);
  EXPECT_FALSE(view->btnClose->ActiveSelf());
  EXPECT_EQ(Alpha(*view->resultPanel), 0.0f);
  EXPECT_EQ(view->redPacket->Transform().localScale.x, 0.0f);

  testing_ui::RunSeconds(*engine, 0.5f);
  const float half = view->redPacket->Transform().localScale.x;
  EXPECT_GT(half, 0.0f);
  // Compared for inequality and not for being smaller, so a pop-in that overshoots 1 on its way
  // would pass as well.
  EXPECT_NE(half, 1.0f) << "still growing half way";
  // Now 1.1 s in all, past the end of the pop-in.
  testing_ui::RunSeconds(*engine, 0.6f);
  EXPECT_FLOAT_EQ(view->redPacket->Transform().localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(view->redPacket->Transform().localScale.y, 1.0f);
  EXPECT_FALSE(view->btnClose->ActiveSelf()) << "nothing more happens until the tap";
  EXPECT_TRUE(view->redPacket->ActiveSelf());
}

TEST_F(LoginRewardTest, ATapRocksTheRedPacketThenShowsTheMoneyAndTheCloseButton) {
  UILoginReward* view = Open();
  ASSERT_NE(view, nullptr);
  testing_ui::RunSeconds(*engine, 1.1f);
  // Calls the handler directly and does not inject a tap, so the times in the table count from
  // exactly here, with no frame spent on input.
  view->ButtonClick();
  engine::Text* texts[] = {view->labMoney, view->labTip};
  struct Case {
    float at;  // seconds after the tap
    float rotation;
    bool packetShown;
    bool panelShown;
    float panelAlpha;
    float panelScale;
    float textAlpha;
    bool closeShown;
  };
  // The packet swings to 5, -10 and 10 degrees and is gone by 1.3 s, when the panel has faded in
  // to 0.2. The panel is full at 1.7 s, the texts are at 0.6 by 2.5 s, and the close button comes
  // with the full texts at 2.8 s. Values in between, such as the angle at 1.1 s, are left
  // unchecked.
  const Case cases[] = {
      {0.3f, 5.0f, true, false, 0.0f, kSkip, 0.0f, false},
      {0.6f, -10.0f, true, false, 0.0f, kSkip, 0.0f, false},
      {0.9f, 10.0f, true, false, 0.0f, kSkip, 0.0f, false},
      {1.1f, kSkip, true, false, 0.0f, kSkip, 0.0f, false},
      {1.3f, kSkip, false, true, 0.2f, kSkip, 0.0f, false},
      {1.7f, kSkip, false, true, 1.0f, kSkip, 0.0f, false},
      {2.2f, kSkip, false, true, 1.0f, 1.0f, kSkip, false},
      {2.5f, kSkip, false, true, 1.0f, 1.0f, 0.6f, false},
      {2.8f, kSkip, false, true, 1.0f, 1.0f, 1.0f, true},
  };
  float elapsed = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    RunTo(elapsed, c.at);
    if (!std::isnan(c.rotation)) {
      EXPECT_NEAR(view->redPacket->Transform().rotation, c.rotation, 0.5f);
    }
    EXPECT_EQ(view->redPacket->ActiveSelf(), c.packetShown);
    EXPECT_EQ(view->resultPanel->ActiveSelf(), c.panelShown);
    EXPECT_NEAR(Alpha(*view->resultPanel), c.panelAlpha, 0.02f);
    if (!std::isnan(c.panelScale)) {
      EXPECT_NEAR(view->resultPanel->Transform().localScale.x, c.panelScale, 0.01f);
    }
    for (engine::Text* text : texts) {
      if (!std::isnan(c.textAlpha)) {
        EXPECT_NEAR(text->color.a, c.textAlpha, 0.02f);
      }
      // Colour parts are not negative, so a sum of zero means that each one is zero. The fade must
      // change the alpha alone.
      EXPECT_EQ(text->color.r + text->color.g + text->color.b, 0.0f) << "black ink";
    }
    EXPECT_EQ(view->btnClose->ActiveSelf(), c.closeShown);
  }
  EXPECT_TRUE(view->Opened());
  EXPECT_EQ(gameBegins, 0) << "the game waits for the close";
}

// Two taps at awkward moments: the first cuts the pop-in short and sets the packet to full size at
// once, the second falls into the rocking.
TEST_F(LoginRewardTest, OnlyTheFirstTapCountsAndATapDuringThePopInOpensTheFullPacket) {
  UILoginReward* view = Open();
  ASSERT_NE(view, nullptr);
  testing_ui::RunSeconds(*engine, 0.3f);  // the pop-in is still running
  Tap(*view->redPacket);
  engine->RunFrame();
  ASSERT_TRUE(view->Opened());
  EXPECT_FLOAT_EQ(view->redPacket->Transform().localScale.x, 1.0f);
  testing_ui::RunSeconds(*engine, 0.5f);
  Tap(*view->redPacket);  // a second tap while it rocks must not start it again
  engine->RunFrame();
  testing_ui::RunSeconds(*engine, 0.7f);  // 1.3 s after the first tap
  // Had the second tap started the rocking again, just about 0.7 s of it would have passed and the
  // packet would still be showing.
  EXPECT_FALSE(view->redPacket->ActiveSelf());
  EXPECT_TRUE(view->resultPanel->ActiveSelf());
  testing_ui::RunSeconds(*engine, 1.5f);
  EXPECT_TRUE(view->btnClose->ActiveSelf());
  EXPECT_FLOAT_EQ(view->labMoney->color.a, 1.0f);
}

// Follows the stored flag from 1 to 2 and counts the callback through a double tap and a further
// close by the controller.
TEST_F(LoginRewardTest, ClosingMarksTheFirstLoginDoneAndRunsTheCallbackOnce) {
  UILoginReward* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(UserDefault::getInstance().getIntegerForKey(LocalSaveMgr::IS_FIRST_LOGIN), 1);
  testing_ui::RunSeconds(*engine, 1.0f);
  Tap(*view->redPacket);
  testing_ui::RunSeconds(*engine, 3.0f);
  ASSERT_TRUE(view->btnClose->ActiveSelf());
  Tap(*view->btnClose);
  Tap(*view->btnClose);  // a double tap lands in the same frame
  engine->RunFrame();
  EXPECT_EQ(gameBegins, 1);
  EXPECT_FALSE(ViewContoller::IsOpenRedpack());
  EXPECT_EQ(UserDefault::getInstance().getIntegerForKey(LocalSaveMgr::IS_FIRST_LOGIN), 2);
  EXPECT_FALSE(LocalSaveMgr::IsFirstLogin());
  // The view is closed already, so this must neither fail nor run the callback again.
  ViewContoller::CloseView(ENUM_VIEWS::OpenRedpack);
  engine->RunFrame();
  EXPECT_EQ(gameBegins, 1);
  EXPECT_TRUE(ViewContoller::IsNullView());
}

// The player never taps the packet here, yet the closing work has to be done, or the game would
// wait for ever.
TEST_F(LoginRewardTest, ClosedByTheControllerBeforeTheTapItStillLetsTheGameBegin) {
  UILoginReward* view = Open();
  ASSERT_NE(view, nullptr);
  // Destruction waits for the end of the frame, so the pointer stays valid for the second close,
  // which must change nothing.
  ViewContoller::CloseView(ENUM_VIEWS::OpenRedpack);
  view->CloseView();  // still alive until the end of the frame; closes once
  engine->RunFrame();
  EXPECT_EQ(gameBegins, 1);
  EXPECT_EQ(UserDefault::getInstance().getIntegerForKey(LocalSaveMgr::IS_FIRST_LOGIN), 2);
}

// A format with {0} puts the amount in that place, one without it goes after the amount and a
// space, and an empty one leaves the amount alone, as 0.05 shows.
TEST_F(LoginRewardTest, MoneyTextFollowsTheTextTable) {
  struct Case {
    const char* format;
    double money;
    const char* shown;
  };
  const Case cases[] = {
      {"USD", 1.2345, "1.23 USD"},   // a bare unit follows the amount
      {"{0} USD", 0.3, "0.30 USD"},  // two decimals always
      {"{0}元", 12.0, "12.00元"},
      {"", 0.05, "0.05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // Changes the shared text table itself; TearDown loads it again.
    LocalizeUtil::SetContentByKey("rmb_yuan", c.format);
    EXPECT_EQ(UILoginReward::MoneyText(c.money), c.shown);
  }
}

}  // namespace
