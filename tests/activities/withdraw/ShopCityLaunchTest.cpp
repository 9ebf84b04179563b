/*
 * Checks when the launcher brings up the cash canvas and when it lets the game begin, by running
 * engine frames in a single process. The fixture replaces the entry check and the server queries
 * with lambdas that read its own fields, so a test steers the launcher by changing a field and
 * running more frames. The login reply is imitated through LocalSaveMgr: first the first-login
 * mark, then the flag that the data is back. Views, timers, buffs and login flags live in
 * process-wide state, so each test resets what it relies on. The last test turns to pausing and
 * resuming, with a clock of its own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "activities/withdraw/ShopCityLaunch.h"
#include "countdowns/BuffTimeMgr.h"
#include "countdowns/NTimerItem.h"
#include "engine/core/ScopedHook.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateLoader.h"
#include "storage/LocalSaveMgr.h"
#include "storage/UserDefault.h"
#include "tests/ui/TestEngine.h"
#include "ui/UIBaseView.h"
#include "ui/ViewContoller.h"

namespace {

class ShopCityLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder; the
    // removal below clears what an earlier process with the same id may have left.
    dir = std::filesystem::temp_directory_path() / ("shopcity-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    UserDefault::UseMemoryStore();
    NTimerItem::DestroyAll();
    // Set before the instance is reset, so that the next one works in the test's folder.
    BuffTimeMgr::SetSaveDirectory(dir.string());
    BuffTimeMgr::ResetInstance();
    // A static flag: left true by an earlier test, it would make the login data look back before
    // the test says so.
    LocalSaveMgr::isDataBack = false;
    engine = testing_ui::MakeEngine();
    ASSERT_NE(engine, nullptr);
    // The lambdas read the fields at each call, so a change made in the middle of a test takes
    // effect on a later frame. They are in place before the launcher is added, which therefore
    // does not meet the real checks.
    hooks.Set(&ViewContoller::SetEntryCheck, [this] { return entry; });
    hooks.Set(&ShopCityLaunch::SetServer,
              ShopCityLaunch::Server{[] { return true; }, [this] { return initScore; },
                                     [this] { return boardRunning; }});
    launcher = &engine->Root().AddChild("ShopCityLaunch").AddComponent<ShopCityLaunch>();
    // A counter, not a flag, so the tests can also see a second start of the game.
    launcher->SetGameBeginCallback([this] { ++gameBegins; });
  }
  void TearDown() override {
    // The engine goes first, while the hooks its components may call still point to this fixture.
    engine.reset();
    hooks.RestoreAll();
    NTimerItem::DestroyAll();
    BuffTimeMgr::ResetInstance();
    std::filesystem::remove_all(dir);
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> engine;
  ShopCityLaunch* launcher = nullptr;
  bool entry = false;
  int initScore = 0;
  bool boardRunning = false;
  int gameBegins = 0;
  engine::ScopedHooks hooks;
};

TEST_F(ShopCityLaunchTest, CanvasWaitsForTheEntry) {
  // Two seconds without the entry show that time alone does not bring up the canvas.
  testing_ui::RunSeconds(*engine, 2.0f);
  EXPECT_EQ(ViewContoller::instance(), nullptr);
  EXPECT_EQ(launcher->Canvas(), nullptr);
  entry = true;
  testing_ui::RunSeconds(*engine, 0.2f);
  ASSERT_NE(launcher->Canvas(), nullptr);
  EXPECT_EQ(launcher->Canvas()->Name(), "[Canvas]ShopCity");
  ASSERT_NE(ViewContoller::instance(), nullptr);
  EXPECT_TRUE(ViewContoller::instance()->functionMask->ActiveSelf());  // until the login data is back
  // The canvas comes from its template, with every part in place.
  EXPECT_TRUE(engine->Templates().Exists(ViewContoller::kCanvasTemplate));
  ViewContoller* controller = ViewContoller::instance();
  // Each part must be a direct child of the canvas, not just exist somewhere in the scene.
  for (engine::GameObject* part :
       {controller->bottomContainer, controller->centerContainer, controller->topContainer,
        controller->marquee, controller->loadingObject}) {
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Parent(), launcher->Canvas());
  }
}

TEST_F(ShopCityLaunchTest, WithoutTheLoginReplyTheGameBeginsAfterThreeSeconds) {
  entry = true;
  // The data flag stays false throughout. The checks at 2.5 s and 3.5 s enclose the three-second
  // limit without depending on the exact frame.
  testing_ui::RunSeconds(*engine, 2.5f);
  EXPECT_EQ(gameBegins, 0);
  testing_ui::RunSeconds(*engine, 1.0f);
  EXPECT_EQ(gameBegins, 1);
  EXPECT_FALSE(ViewContoller::instance()->functionMask->ActiveSelf());
  EXPECT_FALSE(ViewContoller::IsOpenRedpack());
}

// The login reward's view belongs to the sign-in activity: a stand-in here.
class StandInReward : public UIBaseView {};

TEST_F(ShopCityLaunchTest, FirstLoginWithAnInitialScoreOpensTheLoginReward) {
  for (const bool built : {true, false}) {
    SCOPED_TRACE(built ? "reward view built" : "no reward view in this build");
    // The fixture's engine is dropped and a new one built in each round, so both start without a
    // canvas. The launcher pointer is stale until it is assigned again below.
    engine.reset();
    gameBegins = 0;
    LocalSaveMgr::isDataBack = false;
    engine = testing_ui::MakeEngine();
    launcher = &engine->Root().AddChild("ShopCityLaunch").AddComponent<ShopCityLaunch>();
    launcher->SetGameBeginCallback([this] { ++gameBegins; });
    if (built) {
      ViewContoller::RegisterBuilder(ENUM_VIEWS::OpenRedpack, [](engine::GameObject& parent) {
        engine::GameObject& root = parent.AddChild("StandInReward");
        root.AddComponent<StandInReward>();
        return &root;
      });
    }
    initScore = 3000;
    entry = true;
    // One frame with the entry open comes before the login data, so the launcher meets the reply
    // as a change while it is waiting.
    engine->RunFrame();
    // The first-login mark is set before the flag, because the flag is what tells the launcher
    // that the data can be read.
    LocalSaveMgr::UpdateFirstLogin(true);
    LocalSaveMgr::isDataBack = true;
    testing_ui::RunSeconds(*engine, 0.2f);
    EXPECT_EQ(ViewContoller::IsOpenRedpack(), built);
    // The reward view runs it when it closes; without the view the game
    // begins at once.
    EXPECT_EQ(gameBegins, built ? 0 : 1);
    // The registry outlives the engine; without this the second round would still find the builder
    // of the first.
    ViewContoller::UnregisterBuilder(ENUM_VIEWS::OpenRedpack);
  }
}

TEST_F(ShopCityLaunchTest, AStartUpMessageBringsTheCanvasUpWithoutTheEntry) {
  testing_ui::RunSeconds(*engine, 0.5f);
  ASSERT_EQ(ViewContoller::instance(), nullptr);
  // Called while no controller exists: the request has to be kept until the canvas is up to show
  // it.
  ViewContoller::ShowMessageUI("Tips", "maintenance", 30, "");
  testing_ui::RunSeconds(*engine, 0.2f);
  ASSERT_NE(ViewContoller::instance(), nullptr);
  EXPECT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::MessageTip));
  EXPECT_FALSE(ViewContoller::instance()->functionMask->ActiveSelf())
      << "the cash module waits for the entry";
  entry = true;
  engine->RunFrame();
  EXPECT_TRUE(ViewContoller::instance()->functionMask->ActiveSelf());
}

TEST_F(ShopCityLaunchTest, TheLoginRewardWaitsForTheRunningBoardToEnd) {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::OpenRedpack, [](engine::GameObject& parent) {
    engine::GameObject& root = parent.AddChild("StandInReward");
    root.AddComponent<StandInReward>();
    return &root;
  });
  // Handed to the hooks that TearDown restores, so the builder does not stay registered for later
  // tests.
  hooks.Undo([] { ViewContoller::UnregisterBuilder(ENUM_VIEWS::OpenRedpack); });
  initScore = 3000;
  entry = true;
  boardRunning = true;
  engine->RunFrame();
  LocalSaveMgr::UpdateFirstLogin(true);
  LocalSaveMgr::isDataBack = true;
  // Everything but the board is ready here, so the closed reward can be put down to the running
  // board alone.
  testing_ui::RunSeconds(*engine, 1.0f);
  EXPECT_FALSE(ViewContoller::IsOpenRedpack()) << "never over a board in play";
  boardRunning = false;
  testing_ui::RunSeconds(*engine, 0.2f);
  EXPECT_TRUE(ViewContoller::IsOpenRedpack());
}

TEST_F(ShopCityLaunchTest, LeavingSavesAndComingBackTakesTheTimeAway) {
  // The clock is a local variable that the lambda reads by reference, so moving it moves the time
  // the buffs see. The reset at the end is needed because the lambda must not outlive it.
  auto clock = std::chrono::system_clock::from_time_t(1'800'000'000);
  BuffTimeMgr::SetClock([&clock] { return clock; });
  BuffTimeMgr::GetInstance().AddBuffTime(BuffTimeEnum::SuppleSign, 100);
  // Pausing writes the save file at once; nothing else in the test asks for a save.
  engine->SetPaused(true);
  EXPECT_TRUE(std::filesystem::exists(BuffTimeMgr::savePath()));
  clock += std::chrono::seconds(40);
  engine->SetPaused(false);
  // 100 s were added and 40 s passed while paused, which leaves 60.
  EXPECT_EQ(BuffTimeMgr::GetInstance().GetBuffItem(BuffTimeEnum::SuppleSign)->remainSeconds, 60);
  BuffTimeMgr::SetClock({});
}

}  // namespace
