#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "activities/buffs/BuffTimeMgr.h"
#include "activities/buffs/NTimerItem.h"
#include "activities/withdraw/ShopCityLaunch.h"
#include "engine/core/ScopedHook.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateLoader.h"
#include "storage/LocalSaveMgr.h"
#include "storage/UserDefault.h"
#include "tests/ui/TestEngine.h"
#include "ui/ViewContoller.h"

namespace {

class ShopCityLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("shopcity-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    UserDefault::UseMemoryStore();
    NTimerItem::DestroyAll();
    BuffTimeMgr::SetSaveDirectory(dir.string());
    BuffTimeMgr::ResetInstance();
    LocalSaveMgr::isDataBack = false;
    engine = testing_ui::MakeEngine();
    ASSERT_NE(engine, nullptr);
    hooks.Set(&ViewContoller::SetEntryCheck, [this] { return entry; });
    hooks.Set(&ShopCityLaunch::SetServer,
              ShopCityLaunch::Server{[] { return true; }, [this] { return initScore; },
                                     [this] { return boardRunning; }});
    launcher = &engine->Root().AddChild("ShopCityLaunch").AddComponent<ShopCityLaunch>();
    launcher->SetGameBeginCallback([this] { ++gameBegins; });
  }
  void TearDown() override {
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
  for (engine::GameObject* part :
       {controller->bottomContainer, controller->centerContainer, controller->topContainer,
        controller->marquee, controller->loadingObject}) {
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Parent(), launcher->Canvas());
  }
}

TEST_F(ShopCityLaunchTest, WithoutTheLoginReplyTheGameBeginsAfterThreeSeconds) {
  entry = true;
  testing_ui::RunSeconds(*engine, 2.5f);
  EXPECT_EQ(gameBegins, 0);
  testing_ui::RunSeconds(*engine, 1.0f);
  EXPECT_EQ(gameBegins, 1);
  EXPECT_FALSE(ViewContoller::instance()->functionMask->ActiveSelf());
  EXPECT_FALSE(ViewContoller::IsOpenRedpack());
}

TEST_F(ShopCityLaunchTest, FirstLoginWithAnInitialScoreOpensTheLoginReward) {
  initScore = 3000;
  entry = true;
  engine->RunFrame();
  LocalSaveMgr::UpdateFirstLogin(true);
  LocalSaveMgr::isDataBack = true;
  testing_ui::RunSeconds(*engine, 0.2f);
  EXPECT_TRUE(ViewContoller::IsOpenRedpack());
  EXPECT_EQ(gameBegins, 0);  // the reward view runs it when it closes
}

TEST_F(ShopCityLaunchTest, TheLoginRewardWaitsForTheRunningBoardToEnd) {
  initScore = 3000;
  entry = true;
  boardRunning = true;
  engine->RunFrame();
  LocalSaveMgr::UpdateFirstLogin(true);
  LocalSaveMgr::isDataBack = true;
  testing_ui::RunSeconds(*engine, 1.0f);
  EXPECT_FALSE(ViewContoller::IsOpenRedpack()) << "never over a board in play";
  boardRunning = false;
  testing_ui::RunSeconds(*engine, 0.2f);
  EXPECT_TRUE(ViewContoller::IsOpenRedpack());
}

TEST_F(ShopCityLaunchTest, LeavingSavesAndComingBackTakesTheTimeAway) {
  auto clock = std::chrono::system_clock::from_time_t(1'800'000'000);
  BuffTimeMgr::SetClock([&clock] { return clock; });
  BuffTimeMgr::GetInstance().AddBuffTime(BuffTimeEnum::SuppleSign, 100);
  engine->SetPaused(true);
  EXPECT_TRUE(std::filesystem::exists(BuffTimeMgr::savePath()));
  clock += std::chrono::seconds(40);
  engine->SetPaused(false);
  EXPECT_EQ(BuffTimeMgr::GetInstance().GetBuffItem(BuffTimeEnum::SuppleSign)->remainSeconds, 60);
  BuffTimeMgr::SetClock({});
}

}  // namespace
