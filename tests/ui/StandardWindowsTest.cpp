/*
 * Opens the shared windows, tips and marquee on a real ViewContoller canvas and checks their
 * texts, the order of closing and callbacks, and their timing. The fixture gives each of its tests
 * a new engine and canvas. Time passes only when a test runs frames, so the durations are game
 * time and do not depend on the machine's speed. Views that remove themselves are checked by
 * counting their parent's children, because pointers to them are no longer valid by then.
 */
#include <gtest/gtest.h>

#include "engine/core/ScopedHook.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/ui/TestEngine.h"
#include "ui/CommonWindowManager.h"
#include "engine/tween/Popup.h"
#include "ui/MarqueeController.h"
#include "ui/PopTip.h"
#include "ui/PromptController.h"
#include "ui/SimpleInfoCheckWindow.h"
#include "ui/UIMessageTip.h"
#include "ui/ViewContoller.h"

namespace {

// Shared set-up for the window tests: an engine, the canvas with its controller, and the static
// hooks that have to be put back afterwards.
class StandardWindowsTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes googletest skip the test body but still run TearDown(), which
  // therefore has to cope with an engine that was never made.
  void SetUp() override {
    engine = testing_ui::MakeEngine();
    ASSERT_NE(engine, nullptr);
    hooks.Set(&ViewContoller::SetEntryCheck, [] { return true; });
    // An empty function means there is no notice source at the start; the marquee tests install
    // their own before they call JudgeMarquee().
    hooks.Set(&MarqueeController::SetNoticeSource,
              std::function<std::optional<MarqueeController::ServerNotices>()>{});
    ASSERT_NE(ViewContoller::CreateCanvas(engine->Root()), nullptr);
    engine->RunFrame();
    controller = ViewContoller::instance();
    ASSERT_NE(controller, nullptr);
  }
  void TearDown() override {
    // The hooks are static and would otherwise carry over into the next test, whereas the scene
    // goes with the engine.
    hooks.RestoreAll();
    engine.reset();
  }
  // Null when the box is not open or the view has another type, so tests assert the result before
  // using it.
  UIMessageTip* MessageBox() {
    return dynamic_cast<UIMessageTip*>(controller->GetView(ENUM_VIEWS::MessageTip));
  }
  std::unique_ptr<engine::Engine> engine;
  // Not owned: the controller belongs to the scene under the engine's root and is gone after
  // engine.reset().
  ViewContoller* controller = nullptr;
  engine::ScopedHooks hooks;
};

TEST_F(StandardWindowsTest, MessageBoxShowsItsTextsAndRunsTheCallbackAfterClosing) {
  std::vector<std::string> order;
  // The callback asks whether the box is still open at the moment it runs and records the answer
  // as text. It captures `order` by reference, so the vector must live until the box has closed.
  ViewContoller::ShowMessageUI("Tips", "AD is loading...", 26, "", [&] {
    order.push_back(ViewContoller::IsContainView(ENUM_VIEWS::MessageTip) ? "callback while open"
                                                                         : "callback");
  });
  UIMessageTip* box = MessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->labTitle->GetText(), "Tips");
  EXPECT_EQ(box->labContent->GetText(), "AD is loading...");
  EXPECT_EQ(box->labContent->FontSize(), 26);
  // An empty tip text hides the whole tip line instead of showing a blank one.
  EXPECT_FALSE(box->labTip->GetGameObject().ActiveSelf());
  box->OkClick();
  // Comparing the whole vector proves two things: the callback ran exactly once, and the box had
  // already left the controller by then.
  EXPECT_EQ(order, std::vector<std::string>{"callback"});
}

// Starts a countdown of 3 s and looks at it after about 1, 2 and 3 s: the line reads "2s", the box
// is still open, then it has closed by itself.
TEST_F(StandardWindowsTest, MessageBoxTipLineAndCountdown) {
  UIMessageTip::SetTimeFormatter([](std::int64_t s) { return std::to_string(s) + "s"; });
  ViewContoller::ShowMessageUI("Tips", "wait", 30, "00:05");
  UIMessageTip* box = MessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->labTip->GetGameObject().ActiveSelf());
  ViewContoller::UpdateMessageTime(3);
  ViewContoller::UpdateMessageTime(100);  // already counting: ignored
  // The extra 0.05 s carries over to the later checks at 2.05 s and 3.05 s, which keeps each of
  // them just past a whole second.
  testing_ui::RunSeconds(*engine, 1.05f);
  EXPECT_EQ(box->labTip->GetText(), "2s");
  testing_ui::RunSeconds(*engine, 1.0f);
  EXPECT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::MessageTip));
  testing_ui::RunSeconds(*engine, 1.0f);
  EXPECT_FALSE(ViewContoller::IsContainView(ENUM_VIEWS::MessageTip));
  // This formatter was not set through `hooks`, so TearDown() does not reset it and the test has
  // to.
  UIMessageTip::SetTimeFormatter({});
}

// Yes closes the window first and then runs its callback; No runs its callback while the window is
// still open and closes it afterwards. Code in a yesCall therefore cannot count on the window
// being there.
TEST_F(StandardWindowsTest, OkCancelBoxOrder) {
  struct Case {
    bool yes;
    const char* expected;
  };
  for (const Case c : {Case{true, "closed,yes"}, Case{false, "no,closed"}}) {
    SCOPED_TRACE(c.expected);
    std::string log;
    // Appends the name of the callback, with "closed," in front if the window is already gone. For
    // Yes this gives "closed,yes", for No just "no". A callback that ran twice would add a second
    // entry and fail the comparison.
    auto state = [&](const char* what) {
      if (!log.empty()) log += ",";
      log +=
          ViewContoller::IsContainView(ENUM_VIEWS::SimpleWindowOkOrNo) ? what : std::string("closed,") + what;
    };
    ViewParams params;
    params.SetAction("yesCall", [&] { state("yes"); });
    params.SetAction("noCall", [&] { state("no"); });
    controller->CreateView(ENUM_VIEWS::SimpleWindowOkOrNo, params);
    auto* box = dynamic_cast<SimpleInfoCheckWindow*>(controller->GetView(ENUM_VIEWS::SimpleWindowOkOrNo));
    ASSERT_NE(box, nullptr);
    if (c.yes) {
      box->YesClick();
    } else {
      box->NoClick();
      // Only the No case needs this: its callback ran before the closing, so the closing has to be
      // recorded after the click.
      if (!ViewContoller::IsContainView(ENUM_VIEWS::SimpleWindowOkOrNo)) log += ",closed";
    }
    EXPECT_EQ(log, c.expected);
    // Lets a frame pass before the next case opens the same view again.
    engine->RunFrame();
  }
}

TEST_F(StandardWindowsTest, PopTipFadesInRisesAndGoes) {
  PopTip* tip = PopTip::ShowTip("+100");
  ASSERT_NE(tip, nullptr);
  engine::GameObject& object = tip->GetGameObject();
  auto* group = object.GetComponent<engine::CanvasGroup>();
  // No frame has run yet, so these are the starting values: fully transparent and 200 below the
  // resting place.
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_FLOAT_EQ(object.Transform().anchoredPosition.y, -200.0f);
  testing_ui::RunSeconds(*engine, 0.5f);
  EXPECT_NEAR(group->alpha, 1.0f, 0.01f);
  EXPECT_NEAR(object.Transform().anchoredPosition.y, 0.0f, 1.0f);
  // At 1.3 s in all the tip must still be there, and at 1.7 s it must be gone. The count works
  // because the tip is the only child of topContainer.
  testing_ui::RunSeconds(*engine, 0.8f);
  EXPECT_EQ(controller->topContainer->ChildCount(), 1u);
  testing_ui::RunSeconds(*engine, 0.4f);
  EXPECT_EQ(controller->topContainer->ChildCount(), 0u);
}

TEST_F(StandardWindowsTest, PromptScalesInAndOut) {
  auto& host = engine->Root().AddChild("Prompts");
  auto& prompts = host.AddComponent<PromptController>();
  PromptView* shown = prompts.Show("Saved");
  ASSERT_NE(shown, nullptr);
  PromptView& view = *shown;
  EXPECT_EQ(view.GetGameObject().Find("Text")->GetComponent<engine::Text>()->GetText(), "Saved");
  testing_ui::RunSeconds(*engine, 0.3f);
  // 0.3 s in, the scale must lie strictly between 0.3 and 0.9, which shows that it grows gradually
  // and does not jump to full size.
  EXPECT_GT(view.GetTransform().localScale.x, 0.3f);
  EXPECT_LT(view.GetTransform().localScale.x, 0.9f);
  testing_ui::RunSeconds(*engine, 1.0f);
  EXPECT_FLOAT_EQ(view.GetTransform().localScale.x, 1.0f);
  // 2.3 s after Show() the prompt has removed itself. `view` refers to a destroyed object from
  // here on, so only the host is asked.
  testing_ui::RunSeconds(*engine, 1.0f);
  EXPECT_EQ(host.ChildCount(), 0u);
}

TEST_F(StandardWindowsTest, HintShowsItsTextDriftsUpAndGoes) {
  auto& host = engine->Root().AddChild("Hints");
  HintDialog* hint = HintDialog::Show(host, "Find 3 more words");
  ASSERT_NE(hint, nullptr);
  engine::GameObject& object = hint->GetGameObject();
  EXPECT_EQ(object.GetComponent<engine::Text>()->GetText(), "Find 3 more words");
  // The hint's place is remembered and compared with itself later, so the test does not depend on
  // where the layout puts it.
  const float start = object.Transform().anchoredPosition.y;
  testing_ui::RunSeconds(*engine, 1.0f);
  EXPECT_GT(object.Transform().anchoredPosition.y, start);
  EXPECT_EQ(host.ChildCount(), 1u);
  // Brings the total to 3.2 s, by which time the hint must have removed itself.
  testing_ui::RunSeconds(*engine, 2.2f);
  EXPECT_EQ(host.ChildCount(), 0u);
}

// `hub` has no parent, so nothing can be found by walking up from it, yet the frame must be built
// complete. The canvas from SetUp() has to exist for this.
TEST_F(StandardWindowsTest, AViewPutTogetherBeforeItIsShownGetsItsTemplateThroughTheController) {
  engine::GameObject hub("Hub");  // not in the scene yet
  CommonWindowManager* frame = CommonWindowManager::Create(hub);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetGameObject().Parent(), &hub);
  // The deep path shows that the template's children came along, not just an empty frame object.
  EXPECT_NE(hub.Find("CommonWindow/Panel/SimpleTipWindow/Button"), nullptr);
}

// Follows one frame through several openings. A click without an action closes the frame, but a
// click with an action only runs it, so closing is then left to that action.
TEST_F(StandardWindowsTest, CommonWindowShowsOneChildAndCloses) {
  CommonWindowManager* made = CommonWindowManager::Create(*controller->topContainer);
  ASSERT_NE(made, nullptr);
  CommonWindowManager& window = *made;
  EXPECT_FALSE(window.GetGameObject().ActiveSelf()) << "hidden until a window opens";
  EXPECT_TRUE(window.MissingChildren().empty());
  window.OpenWindow(0, "Title", "Description", "Go", {});
  EXPECT_TRUE(window.GetGameObject().ActiveSelf());
  // Index 0 is the simple tip window. The pointer is used again after the second OpenWindow(),
  // which shows the same child with new contents.
  auto* tip = dynamic_cast<SimpleTipWindow*>(window.windows[0]);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->labDes->GetText(), "Description");
  tip->Click();  // no action: the button closes the frame
  EXPECT_FALSE(window.GetGameObject().ActiveSelf());
  int runs = 0;
  window.OpenWindow(0, "Title", "d", "Go", [&] { ++runs; });
  tip->Click();
  EXPECT_EQ(runs, 1);
  // Still open after the click, because an action was given this time.
  EXPECT_TRUE(window.GetGameObject().ActiveSelf());
  window.OpenWindow(3, "x", "y", "z", {});  // no such child: logged, nothing happens
}

// Checks the two static helpers without an engine or canvas, which is why it does not use the
// fixture.
TEST(MarqueeLineTest, BuildsTheLineAndItsDuration) {
  const std::string gap(10, ' ');
  struct Case {
    std::vector<std::string> server;
    std::vector<std::string> game;
    std::string expected;
  };
  const Case cases[] = {
      {{"A", "B"}, {"G1", "G2"}, "A" + gap + "B" + gap + "G2"},
      {{}, {"G1"}, gap + "G1"},
      {{"line\none"}, {}, "lineone"},
      {{}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // With 1 as the last argument, two game lines give the second, "G2", while a single one still
    // gives "G1". A game line keeps its gap in front even when there are no server notices, and
    // line breaks inside a notice are removed.
    EXPECT_EQ(MarqueeController::BuildLine(c.server, c.game, 1), c.expected);
  }
  EXPECT_FLOAT_EQ(MarqueeController::PassSeconds(100, 1.0f), 10.0f);  // at least 10 s
  // A width of 800 takes 20 s at factor 1.0. At 0.5 the result is 10 s, half of that and also the
  // minimum, so a larger factor means a slower pass.
  EXPECT_FLOAT_EQ(MarqueeController::PassSeconds(800, 1.0f), 20.0f);
  EXPECT_FLOAT_EQ(MarqueeController::PassSeconds(800, 0.5f), 10.0f);
}

TEST_F(StandardWindowsTest, MarqueeRunsServerNoticesThenRests) {
  MarqueeController::SetNoticeSource([] {
    // The notice texts, the factor for the pass time and the rest between runs in seconds.
    return std::optional<MarqueeController::ServerNotices>({{"Server notice"}, 1.0f, 30});
  });
  auto* marquee = controller->marquee->GetComponent<MarqueeController>();
  ASSERT_NE(marquee, nullptr);
  // Starts the run directly, so the test does not have to wait for the marquee's own timing.
  marquee->JudgeMarquee();
  ASSERT_TRUE(marquee->Showing());
  EXPECT_NE(marquee->text->GetText().find("Server notice"), std::string::npos);
  EXPECT_TRUE(marquee->strip->ActiveSelf());
  float elapsed = 0.0f;
  // The limit of 120 s turns a marquee that never ends into a failed check below instead of an
  // endless loop.
  while (marquee->Showing() && elapsed < 120.0f) {
    engine->RunFrame();
    // Adds up the engine's fixed step per frame, so `elapsed` is game time.
    elapsed += engine->GetClock().FixedStep();
  }
  EXPECT_GE(elapsed, 10.0f);  // never faster than the minimum pass
  EXPECT_LT(elapsed, 120.0f);
  EXPECT_FALSE(marquee->strip->ActiveSelf());
  testing_ui::RunSeconds(*engine, 29.0f);  // the server's interval, then the next run
  // 29 s into the rest of 30 s nothing may show yet; the further 1.5 s reach 30.5 s, when the next
  // run must have begun.
  EXPECT_FALSE(marquee->Showing());
  testing_ui::RunSeconds(*engine, 1.5f);
  EXPECT_TRUE(marquee->Showing());
}

}  // namespace

namespace {

// Separates two states: Showing() says that a run is in progress, while the strip's active flag
// says whether it can be seen. An open popup changes only the second, so the run is neither
// stopped nor started again.
TEST_F(StandardWindowsTest, MarqueeKeepsOutOfAnOpenPopupsWayAndComesBack) {
  MarqueeController::SetNoticeSource([] {
    return std::optional<MarqueeController::ServerNotices>({{"Server notice"}, 0.2f, 30});
  });
  auto* marquee = controller->marquee->GetComponent<MarqueeController>();
  ASSERT_NE(marquee, nullptr);
  engine::GameObject& holder = engine->Root().AddChild("SomePopup");
  auto& popup = holder.AddComponent<engine::Popup>();
  marquee->JudgeMarquee();
  engine->RunFrame();
  ASSERT_TRUE(marquee->Showing());
  EXPECT_TRUE(marquee->strip->ActiveSelf());
  popup.Show(false);
  // A frame has to pass after each change of the popup before the strip is checked, since the
  // marquee adjusts it while frames run.
  engine->RunFrame();
  EXPECT_TRUE(marquee->Showing()) << "the line runs on unseen";
  EXPECT_FALSE(marquee->strip->ActiveSelf());
  popup.Hide(false);
  engine->RunFrame();
  EXPECT_TRUE(marquee->strip->ActiveSelf());
  // A popup that is gone never keeps the strip away.
  popup.Show(false);
  // Destroyed while still shown and without a Hide(), so the marquee must notice that the popup is
  // gone. `holder` and `popup` must not be used after this.
  holder.Destroy();
  engine->RunFrame();
  engine->RunFrame();
  EXPECT_TRUE(marquee->strip->ActiveSelf());
}

}  // namespace
