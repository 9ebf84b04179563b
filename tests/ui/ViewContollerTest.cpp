#include <gtest/gtest.h>

#include "engine/core/ScopedHook.h"
#include "engine/scene/GameObject.h"
#include "tests/ui/TestEngine.h"
#include "ui/UIBaseView.h"
#include "ui/ViewContoller.h"

namespace {

// A view of a built activity, as far as the controller is concerned.
class StandInView : public UIBaseView {};

// Has the shape RegisterBuilder expects: the new root goes under the given parent, which owns it,
// and carries a view component.
engine::GameObject* BuildStandIn(engine::GameObject& parent) {
  engine::GameObject& root = parent.AddChild("StandIn");
  root.AddComponent<StandInView>();
  return &root;
}

class ViewContollerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_ui::MakeEngine();
    ASSERT_NE(engine, nullptr);
    // The check reads `entry` anew on each call, so a test can switch it halfway. It holds a
    // pointer to the fixture, so TearDown must restore the hook before the fixture is gone.
    hooks.Set(&ViewContoller::SetEntryCheck, [this] { return entry; });
    // With no steps set, a data refresh sends nothing unless a test puts in its own.
    hooks.Set(&ViewContoller::SetRefreshSteps, std::vector<ViewContoller::RefreshStep>{});
    ASSERT_NE(ViewContoller::CreateCanvas(engine->Root()), nullptr);
    engine->RunFrame();
    controller = ViewContoller::instance();
    ASSERT_NE(controller, nullptr);
    // The activities' views are not linked here: stand-ins take their place,
    // except for one view that stays out of this build.
    for (int i = ViewTemplates::kFirst; i <= ViewTemplates::kLast; ++i) {
      const auto id = static_cast<ENUM_VIEWS>(i);
      if (id == kNotBuilt || id == ENUM_VIEWS::MessageTip || id == ENUM_VIEWS::SimpleWindowOkOrNo) continue;
      ViewContoller::RegisterBuilder(id, BuildStandIn);
      standIns.push_back(id);
    }
  }
  // Also runs after tests that have reset the engine themselves; resetting an empty pointer does
  // nothing.
  void TearDown() override {
    for (ENUM_VIEWS id : standIns) ViewContoller::UnregisterBuilder(id);
    ViewContoller::DropWaitingWindows();
    hooks.RestoreAll();
    engine.reset();
  }
  static constexpr ENUM_VIEWS kNotBuilt = ENUM_VIEWS::ProfitCloseTip;
  std::vector<ENUM_VIEWS> standIns;
  engine::GameObject* Open(ENUM_VIEWS id) { return controller->CreateView(id); }
  // Asks for the state in the hierarchy, so a view under an inactive parent counts as hidden, and
  // so does a null result from Open.
  static bool Visible(engine::GameObject* o) { return o != nullptr && o->ActiveInHierarchy(); }

  std::unique_ptr<engine::Engine> engine;
  ViewContoller* controller = nullptr;
  bool entry = true;
  engine::ScopedHooks hooks;
};

TEST_F(ViewContollerTest, EveryIdHasItsTemplateAndContainer) {
  for (int i = 1; i <= 50; ++i) {
    SCOPED_TRACE(i);
    const auto id = static_cast<ENUM_VIEWS>(i);
    ASSERT_TRUE(ViewTemplates::PathOf(id).has_value());
    // A search with rfind from position 0 can match at the start alone, so 0 means the path begins
    // with the prefix; otherwise the result is npos.
    EXPECT_EQ(ViewTemplates::PathOf(id)->rfind("Prefabs/", 0), 0u);
  }
  EXPECT_EQ(ViewTemplates::PathOf(ENUM_VIEWS::WITH_DRAWAL_RECORD),
            ViewTemplates::PathOf(ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD));
  EXPECT_EQ(*ViewTemplates::PathOf(ENUM_VIEWS::MessageTip), "Prefabs/UIMessageTip");
  EXPECT_EQ(*ViewTemplates::PathOf(ENUM_VIEWS::SendMailWithdraw), "Prefabs/UISendMail");

  engine::GameObject* wheel = Open(ENUM_VIEWS::WheelLuckyView);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->Parent(), controller->bottomContainer);
  engine::GameObject* shop = Open(ENUM_VIEWS::MAIN_SHOP_CITY);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->Parent(), controller->centerContainer);
}

TEST_F(ViewContollerTest, OutOfRangeIdsAreRefused) {
  // 0 and 51 lie just outside the valid ids 1 to 50; the other two are a negative and a far value.
  for (int i : {0, -1, 51, 1000}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Open(static_cast<ENUM_VIEWS>(i)), nullptr);
    EXPECT_FALSE(ViewTemplates::PathOf(static_cast<ENUM_VIEWS>(i)).has_value());
  }
  EXPECT_TRUE(ViewContoller::IsNullView());
}

TEST_F(ViewContollerTest, OnlyTheTopViewIsVisible) {
  engine::GameObject* first = Open(ENUM_VIEWS::RedRuleView);
  engine::GameObject* second = Open(ENUM_VIEWS::TASK_VIEW);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(Visible(first));
  EXPECT_TRUE(Visible(second));
  EXPECT_EQ(controller->Views().size(), 2u);

  ViewContoller::CloseView(ENUM_VIEWS::TASK_VIEW);
  EXPECT_TRUE(Visible(first));
  EXPECT_FALSE(ViewContoller::IsContainView(ENUM_VIEWS::TASK_VIEW));
  // The closed view leaves its parent's child list at the end of a frame, so the count is read
  // after one has run. The view below was shown again without that wait.
  engine->RunFrame();
  EXPECT_EQ(controller->centerContainer->ChildCount(), 1u);

  ViewContoller::CloseView(ENUM_VIEWS::RedRuleView);
  engine->RunFrame();
  EXPECT_TRUE(ViewContoller::IsNullView());
}

TEST_F(ViewContollerTest, ClosingAViewBelowTheTopKeepsTheTopShown) {
  engine::GameObject* first = Open(ENUM_VIEWS::RedRuleView);
  engine::GameObject* second = Open(ENUM_VIEWS::TASK_VIEW);
  ViewContoller::CloseView(ENUM_VIEWS::RedRuleView);
  // The pointer can still be read because no frame has run since the close: the object is marked
  // as destroyed but not yet removed.
  EXPECT_TRUE(first->IsDestroyed());
  EXPECT_TRUE(Visible(second));
}

TEST_F(ViewContollerTest, ReopeningAnOpenIdDoesNothing) {
  engine::GameObject* first = Open(ENUM_VIEWS::Share);
  // A refused second open returns null and must leave the first view as it was: still visible, one
  // child and one entry after the frame.
  EXPECT_EQ(Open(ENUM_VIEWS::Share), nullptr);
  // A template whose view is not linked here is dropped at the end of the frame.
  engine->RunFrame();
  EXPECT_TRUE(Visible(first));
  EXPECT_EQ(controller->centerContainer->ChildCount(), 1u);
  EXPECT_EQ(controller->Views().size(), 1u);
}

TEST_F(ViewContollerTest, NothingButTheFrameworksWindowsOpensWhileTheEntryIsOff) {
  entry = false;
  // The builder for this id is registered, so the switched-off entry is what refuses it.
  EXPECT_EQ(Open(ENUM_VIEWS::MAIN_SHOP_CITY), nullptr);
  EXPECT_TRUE(ViewContoller::IsNullView());
  // A maintenance notice is shown whatever the entry.
  ViewContoller::ShowMessageUI("Tips", "x", 30, "");
  EXPECT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::MessageTip));
}

TEST_F(ViewContollerTest, RecordViewsFourAndFortyNineAreSeparateEntries) {
  // Both ids share one template path, yet views are tracked by id, so neither open counts as a
  // reopening of the other.
  ASSERT_NE(Open(ENUM_VIEWS::WITH_DRAWAL_RECORD), nullptr);
  ASSERT_NE(Open(ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD), nullptr);
  EXPECT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::WITH_DRAWAL_RECORD));
  EXPECT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD));
}

TEST_F(ViewContollerTest, DelayedCreation) {
  // At 0.1 seconds a frame, the first check comes after 5 frames (0.5 s) and the second after 11
  // (1.1 s), on either side of the one-second delay.
  controller->CreateView(ENUM_VIEWS::GainScore, 1.0f, std::nullopt);
  testing_ui::RunSeconds(*engine, 0.5f);
  EXPECT_FALSE(ViewContoller::IsContainView(ENUM_VIEWS::GainScore));
  testing_ui::RunSeconds(*engine, 0.6f);
  EXPECT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::GainScore));
}

TEST_F(ViewContollerTest, LoadingHidesItselfAfterTenSeconds) {
  controller->ShowLoading();
  EXPECT_TRUE(controller->loadingObject->ActiveSelf());
  // 98 frames make 9.8 seconds and 4 more make 10.2, so the checks sit on both sides of the limit
  // without depending on the exact frame.
  testing_ui::RunSeconds(*engine, 9.8f);
  EXPECT_TRUE(controller->loadingObject->ActiveSelf());
  testing_ui::RunSeconds(*engine, 0.4f);
  EXPECT_FALSE(controller->loadingObject->ActiveSelf());

  controller->ShowLoading();
  testing_ui::RunSeconds(*engine, 5.0f);
  controller->StopLoading();
  EXPECT_FALSE(controller->loadingObject->ActiveSelf());
  controller->ShowLoading();  // a new indicator gets its own full ten seconds
  // By now 11 seconds have passed since the stopped indicator was shown, 5 before the stop and 6
  // after. A timer left over from it would have hidden this one.
  testing_ui::RunSeconds(*engine, 6.0f);
  EXPECT_TRUE(controller->loadingObject->ActiveSelf());
}

TEST_F(ViewContollerTest, DataRefreshWaitsForTheEntryThenRepeatsEvery300s) {
  std::vector<std::string> sent;
  // The steps write to the local `sent`, so they must not run once the test body has ended;
  // TearDown runs no frames before it restores the hook.
  ViewContoller::SetRefreshSteps(
      {{"invite", [&] { sent.push_back("invite"); }}, {"limits", [&] { sent.push_back("limits"); }}});
  entry = false;
  controller->Initialize();
  testing_ui::RunSeconds(*engine, 5.0f);
  EXPECT_TRUE(sent.empty());
  entry = true;
  // One frame after the entry comes on is enough, and the steps go out in list order.
  engine->RunFrame();
  EXPECT_EQ(sent, (std::vector<std::string>{"invite", "limits"}));
  // The next round is due 300 seconds after the first: at 299 there are still two sends, at 300.2
  // there are four.
  testing_ui::RunSeconds(*engine, 299.0f);
  EXPECT_EQ(sent.size(), 2u);
  testing_ui::RunSeconds(*engine, 1.2f);
  EXPECT_EQ(sent.size(), 4u);
  controller->Initialize();  // a second call starts nothing more
  // Another 300 seconds bring one round, so 4 becomes 6. A second loop started by the repeated
  // call would have pushed the count higher.
  testing_ui::RunSeconds(*engine, 300.0f);
  EXPECT_EQ(sent.size(), 6u);
  EXPECT_GT(ViewContoller::canvasOrigialHeight, 0.0f);
}

TEST_F(ViewContollerTest, AViewNotInThisBuildIsNeverOpenedAndItsWaiterGoesOn) {
  EXPECT_FALSE(ViewContoller::IsViewBuilt(kNotBuilt));
  EXPECT_TRUE(ViewContoller::IsViewBuilt(ENUM_VIEWS::MessageTip));
  EXPECT_FALSE(ViewContoller::IsViewBuilt(static_cast<ENUM_VIEWS>(0)));
  int continued = 0;
  int closeCallbacks = 0;
  ViewParams params;
  // The two actions are told apart: an unbuilt view runs "gameCallback" once so the game does not
  // hang, while "callback" stays unrun.
  params.SetAction("gameCallback", [&] { ++continued; });
  params.SetAction("callback", [&] { ++closeCallbacks; });
  EXPECT_EQ(controller->CreateView(kNotBuilt, params), nullptr);
  EXPECT_EQ(continued, 1) << "the game waiting for the view goes on";
  EXPECT_EQ(closeCallbacks, 0) << "what a view's buttons would do is not done";
  EXPECT_FALSE(ViewContoller::IsContainView(kNotBuilt));
  EXPECT_TRUE(ViewContoller::IsNullView());
  // The static helper is held to the same rule: no window opens and its callback is not run.
  ViewContoller::ShowProfitTipUI([&] { ++closeCallbacks; });
  EXPECT_EQ(closeCallbacks, 0);
  EXPECT_TRUE(ViewContoller::IsNullView());

  // A view whose activity lands later is offered from then on.
  ViewContoller::RegisterBuilder(kNotBuilt, BuildStandIn);
  EXPECT_TRUE(ViewContoller::IsViewBuilt(kNotBuilt));
  EXPECT_NE(controller->CreateView(kNotBuilt), nullptr);
  // This id is not in `standIns`, so TearDown would leave it registered and later tests would find
  // it built.
  ViewContoller::UnregisterBuilder(kNotBuilt);
}

TEST_F(ViewContollerTest, FrameworkWindowsAskedForBeforeTheCanvasWaitForIt) {
  // The controller goes away with its engine, which gives the state before any canvas exists.
  engine.reset();
  ASSERT_EQ(ViewContoller::instance(), nullptr);
  EXPECT_FALSE(ViewContoller::HasWaitingWindows());
  ViewContoller::ShowMessageUI("Tips", "first", 30, "");
  ViewContoller::ShowMessageUI("Tips", "second", 30, "");
  EXPECT_TRUE(ViewContoller::HasWaitingWindows());

  // The canvas comes up during maintenance: no red-packet entry.
  entry = false;
  // The hook set in SetUp still reads `entry`, so this second engine starts with the entry off,
  // and the waiting boxes must open all the same.
  engine = testing_ui::MakeEngine();
  ASSERT_NE(ViewContoller::CreateCanvas(engine->Root()), nullptr);
  engine->RunFrame();
  controller = ViewContoller::instance();
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::MessageTip));
  EXPECT_EQ(controller->Views().size(), 1u) << "one box at a time";
  EXPECT_TRUE(ViewContoller::HasWaitingWindows()) << "the second waits for the first";
  // Closing the first box frees the place, and the next frame opens the second and empties the
  // queue.
  ViewContoller::CloseView(ENUM_VIEWS::MessageTip);
  engine->RunFrame();
  EXPECT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::MessageTip));
  EXPECT_FALSE(ViewContoller::HasWaitingWindows());
}

TEST_F(ViewContollerTest, StaticCallsWithoutAControllerDoNothing) {
  engine.reset();
  ASSERT_EQ(ViewContoller::instance(), nullptr);
  // With no controller this box is put in the waiting queue, as in the test above, and
  // DropWaitingWindows in TearDown removes it. The calls after it must neither crash nor report a
  // view.
  ViewContoller::ShowMessageUI("a", "b", 30, "");
  ViewContoller::CloseView(ENUM_VIEWS::MessageTip);
  ViewContoller::RefreshView(ENUM_VIEWS::MessageTip);
  EXPECT_FALSE(ViewContoller::IsContainView(ENUM_VIEWS::MessageTip));
  EXPECT_TRUE(ViewContoller::IsNullView());
  EXPECT_EQ(ViewContoller::GetContainer(), nullptr);
}

}  // namespace
