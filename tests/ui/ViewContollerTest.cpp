#include <gtest/gtest.h>

#include "engine/core/ScopedHook.h"
#include "engine/scene/GameObject.h"
#include "tests/ui/TestEngine.h"
#include "ui/UIBaseView.h"
#include "ui/ViewContoller.h"

namespace {

class ViewContollerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_ui::MakeEngine();
    ASSERT_NE(engine, nullptr);
    hooks.Set(&ViewContoller::SetEntryCheck, [this] { return entry; });
    hooks.Set(&ViewContoller::SetRefreshSteps, std::vector<ViewContoller::RefreshStep>{});
    ASSERT_NE(ViewContoller::CreateCanvas(engine->Root()), nullptr);
    engine->RunFrame();
    controller = ViewContoller::instance();
    ASSERT_NE(controller, nullptr);
  }
  void TearDown() override {
    hooks.RestoreAll();
    engine.reset();
  }
  engine::GameObject* Open(ENUM_VIEWS id) { return controller->CreateView(id); }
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
  EXPECT_TRUE(first->IsDestroyed());
  EXPECT_TRUE(Visible(second));
}

TEST_F(ViewContollerTest, ReopeningAnOpenIdDoesNothing) {
  engine::GameObject* first = Open(ENUM_VIEWS::Share);
  EXPECT_EQ(Open(ENUM_VIEWS::Share), nullptr);
  EXPECT_TRUE(Visible(first));
  EXPECT_EQ(controller->centerContainer->ChildCount(), 1u);
  EXPECT_EQ(controller->Views().size(), 1u);
}

TEST_F(ViewContollerTest, NothingOpensWhileTheEntryIsOff) {
  entry = false;
  EXPECT_EQ(Open(ENUM_VIEWS::MAIN_SHOP_CITY), nullptr);
  ViewContoller::ShowMessageUI("Tips", "x", 30, "");
  EXPECT_TRUE(ViewContoller::IsNullView());
}

TEST_F(ViewContollerTest, RecordViewsFourAndFortyNineAreSeparateEntries) {
  ASSERT_NE(Open(ENUM_VIEWS::WITH_DRAWAL_RECORD), nullptr);
  ASSERT_NE(Open(ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD), nullptr);
  EXPECT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::WITH_DRAWAL_RECORD));
  EXPECT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD));
}

TEST_F(ViewContollerTest, DelayedCreation) {
  controller->CreateView(ENUM_VIEWS::GainScore, 1.0f, std::nullopt);
  testing_ui::RunSeconds(*engine, 0.5f);
  EXPECT_FALSE(ViewContoller::IsContainView(ENUM_VIEWS::GainScore));
  testing_ui::RunSeconds(*engine, 0.6f);
  EXPECT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::GainScore));
}

TEST_F(ViewContollerTest, LoadingHidesItselfAfterTenSeconds) {
  controller->ShowLoading();
  EXPECT_TRUE(controller->loadingObject->ActiveSelf());
  testing_ui::RunSeconds(*engine, 9.8f);
  EXPECT_TRUE(controller->loadingObject->ActiveSelf());
  testing_ui::RunSeconds(*engine, 0.4f);
  EXPECT_FALSE(controller->loadingObject->ActiveSelf());

  controller->ShowLoading();
  testing_ui::RunSeconds(*engine, 5.0f);
  controller->StopLoading();
  EXPECT_FALSE(controller->loadingObject->ActiveSelf());
  controller->ShowLoading();  // a new indicator gets its own full ten seconds
  testing_ui::RunSeconds(*engine, 6.0f);
  EXPECT_TRUE(controller->loadingObject->ActiveSelf());
}

TEST_F(ViewContollerTest, DataRefreshWaitsForTheEntryThenRepeatsEvery300s) {
  std::vector<std::string> sent;
  ViewContoller::SetRefreshSteps(
      {{"invite", [&] { sent.push_back("invite"); }}, {"limits", [&] { sent.push_back("limits"); }}});
  entry = false;
  controller->Initialize();
  testing_ui::RunSeconds(*engine, 5.0f);
  EXPECT_TRUE(sent.empty());
  entry = true;
  engine->RunFrame();
  EXPECT_EQ(sent, (std::vector<std::string>{"invite", "limits"}));
  testing_ui::RunSeconds(*engine, 299.0f);
  EXPECT_EQ(sent.size(), 2u);
  testing_ui::RunSeconds(*engine, 1.2f);
  EXPECT_EQ(sent.size(), 4u);
  controller->Initialize();  // a second call starts nothing more
  testing_ui::RunSeconds(*engine, 300.0f);
  EXPECT_EQ(sent.size(), 6u);
  EXPECT_GT(ViewContoller::canvasOrigialHeight, 0.0f);
}

TEST_F(ViewContollerTest, PlaceholderViewRunsItsCallbackWhenClosed) {
  int runs = 0;
  ViewParams params;
  params.SetAction("gameCallback", [&] { ++runs; });
  ASSERT_NE(controller->CreateView(ENUM_VIEWS::OpenRedpack, params), nullptr);
  EXPECT_EQ(runs, 0);
  ViewContoller::CloseView(ENUM_VIEWS::OpenRedpack);
  ViewContoller::CloseView(ENUM_VIEWS::OpenRedpack);
  EXPECT_EQ(runs, 1);
}

TEST_F(ViewContollerTest, StaticCallsWithoutAControllerDoNothing) {
  engine.reset();
  ASSERT_EQ(ViewContoller::instance(), nullptr);
  ViewContoller::ShowMessageUI("a", "b", 30, "");
  ViewContoller::CloseView(ENUM_VIEWS::MessageTip);
  ViewContoller::RefreshView(ENUM_VIEWS::MessageTip);
  EXPECT_FALSE(ViewContoller::IsContainView(ENUM_VIEWS::MessageTip));
  EXPECT_TRUE(ViewContoller::IsNullView());
  EXPECT_EQ(ViewContoller::GetContainer(), nullptr);
}

}  // namespace
