// The screens keep their bars and buttons inside the device's safe area (a
// notch, a camera hole in landscape, the home indicator) on every canvas,
// while the top bar's background still reaches the screen's top edge.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/CanvasSize.h"
#include "engine/Engine.h"
#include "engine/EngineConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/settings/SettingsStore.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/tween/Popup.h"
#include "game/WordSearchController.h"
#include "game/screens/GameSceneBuilder.h"
#include "game/screens/SafeAreaInset.h"
#include "game/screens/UIHome.h"
#include "game/screens/UIScreenController.h"
#include "storage/UserDefault.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

struct Screen {
  int width, height;
};
struct Insets {
  const char* what;
  engine::SafeArea safe;
};

class SafeAreaLayoutTest : public ::testing::Test {
 protected:
  void Build(Screen screen, const engine::SafeArea& safe) {
    UserDefault::UseStore(nullptr);
    UserDefault::getInstance().DeleteAll();
    engine::EngineConfig config = engine::EngineConfig::ForTests();
    config.resourcesDir = std::string(WS_SOURCE_DIR) + "/resources";
    config.width = screen.width;
    config.height = screen.height;
    config.safeArea = safe;
    std::string error;
    m_engine = engine::Engine::Create(config, error);
    ASSERT_TRUE(m_engine) << error;
    GameSceneBuilder::Options options;
    options.dataFolder = m_data.Path().string();
    options.seed = 3;
    auto scene = GameSceneBuilder::Build(*m_engine, options);
    ASSERT_TRUE(scene.has_value());
    m_scene = *scene;
    Frames(3);
  }
  void TearDown() override {
    m_engine.reset();
    UserDefault::getInstance().DeleteAll();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) m_engine->RunFrame();
    m_engine->UpdateLayout();
  }
  engine::Rect RectOf(const std::string& path) {
    engine::GameObject* o = m_engine->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->Transform().ScreenRect() : engine::Rect{};
  }
  // Each object lies inside the safe part of the screen.
  void ExpectInside(const std::vector<std::string>& paths, const engine::Rect& safe) {
    for (const std::string& path : paths) {
      const engine::Rect r = RectOf(path);
      EXPECT_GE(r.x, safe.x - 0.5f) << path;
      EXPECT_GE(r.y, safe.y - 0.5f) << path;
      EXPECT_LE(r.XMax(), safe.XMax() + 0.5f) << path;
      EXPECT_LE(r.YMax(), safe.YMax() + 0.5f) << path;
    }
  }

  std::unique_ptr<engine::Engine> m_engine;
  GameSceneBuilder::Scene m_scene;

 private:
  wstest::TempDir m_data{"ws-safe-area"};
};

TEST_F(SafeAreaLayoutTest, BarsAndButtonsStayInsideTheSafeArea) {
  const Screen screens[] = {{720, 1280}, {720, 1560}, {1280, 720}};
  const Insets insets[] = {{"none", {}},
                           {"notch and home indicator", {64, 0, 24, 0}},
                           {"camera hole on the left in landscape", {0, 0, 20, 60}},
                           {"all round", {40, 30, 40, 30}}};
  for (const Screen& screen : screens) {
    for (const Insets& inset : insets) {
      SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << ", " << inset.what);
      Build(screen, inset.safe);
      if (HasFatalFailure()) return;
      const engine::SafeArea& s = inset.safe;
      const engine::Rect safe{s.left, s.top, screen.width - s.left - s.right, screen.height - s.top - s.bottom};
      // Home: the top bar's coins and the home screen's own buttons.
      ExpectInside({"GameScene/TopBar/Coins", "GameScene/Screens/Home/StartButton",
                    "GameScene/Screens/Home/SoundButton", "GameScene/Screens/Home/SettingsButton",
                    "GameScene/Screens/Home/StatsButton"},
                   safe);
      // The category list below the bar.
      m_scene.screens->Show("main", false, false);
      Frames(60);  // the back button slides in
      ExpectInside({"GameScene/Screens/Main/Scroll", "GameScene/TopBar/BackButton"}, safe);
      EXPECT_GE(RectOf("GameScene/Screens/Main/Scroll").y, RectOf("GameScene/TopBar").YMax() - 0.5f)
          << "the list starts below the bar";
      // The game screen: back button, coins and the power-ups at the bottom.
      m_scene.controller->StartCategory(0);
      m_scene.screens->Show("game", false, false);
      Frames(60);
      ExpectInside({"GameScene/TopBar/BackButton", "GameScene/TopBar/Coins", "GameScene/Screens/Game/Board",
                    "GameScene/Screens/Game/Words",
                    "GameScene/Screens/Game/Powerups/Hint", "GameScene/Screens/Game/Powerups/WatchAds"},
                   safe);
      // The bar's background reaches the screen's top and sides behind the notch.
      const engine::Rect bg = RectOf("GameScene/TopBar/Bg");
      EXPECT_NEAR(bg.y, 0.0f, 0.5f);
      EXPECT_NEAR(bg.x, 0.0f, 0.5f);
      EXPECT_NEAR(bg.XMax(), static_cast<float>(screen.width), 0.5f);
      EXPECT_NEAR(bg.YMax(), RectOf("GameScene/TopBar").YMax(), 0.5f);
      // A tall popup shrinks to keep clear of the insets.
      engine::GameObject* stats = m_engine->Find("GameScene/Popups/StatsPanel");
      ASSERT_NE(stats, nullptr);
      auto* popup = stats->GetComponent<engine::Popup>();
      ASSERT_NE(popup, nullptr);
      popup->Show(false);
      Frames(2);
      ExpectInside({"GameScene/Popups/StatsPanel/Panel"}, safe);
      m_engine.reset();
    }
  }
}

// The home screen in landscape is laid out, not the portrait column shrunk:
// with the daily card, the statistics button, the coin wheel and the
// red-packet panel (the real templates the other parts of the game add), every
// button lies inside the safe area, none covers another, and each keeps a
// size a thumb can hit. Portrait is checked alike.
TEST_F(SafeAreaLayoutTest, HomeButtonsFitApartAndLargeEnoughOnEveryCanvas) {
  constexpr float kMinTouch = 64.0f;      // the round buttons and the arrows
  constexpr float kMinPlayHeight = 88.0f;
  const engine::CanvasSize landscape = engine::CanvasSize::ForWindow(1280, 720);
  const engine::CanvasSize wide = engine::CanvasSize::ForWindow(2340, 1080);
  const engine::CanvasSize widest = engine::CanvasSize::ForWindow(2520, 1080);
  const Screen screens[] = {{720, 1280},
                            {landscape.width, landscape.height},
                            {wide.width, wide.height},
                            {widest.width, widest.height}};
  const Insets insets[] = {{"none", {}},
                           {"camera hole on the left in landscape", {0, 0, 20, 60}},
                           {"all round", {40, 30, 40, 30}}};
  const auto previousDaily = UIHome::SetDailySource({[] { return std::optional<std::string>("Today: Jobs"); }, [] {}});
  const auto previousStats = UIHome::SetOpenStatistics([] {});
  const std::string home = "GameScene/Screens/Home/";
  for (const Screen& screen : screens) {
    for (const Insets& inset : insets) {
      SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << ", " << inset.what);
      Build(screen, inset.safe);
      if (HasFatalFailure()) break;
      engine::GameObject* homeScreen = m_engine->Find("GameScene/Screens/Home");
      ASSERT_NE(homeScreen, nullptr);
      ASSERT_NE(m_engine->Templates().Instantiate("Prefabs/CoinWheelButton", *homeScreen), nullptr);
      ASSERT_NE(m_engine->Templates().Instantiate("Prefabs/ButtonRedPacket", *homeScreen), nullptr);
      Frames(40);  // the daily card's refresh, and the late panels are placed
      const engine::SafeArea& s = inset.safe;
      const engine::Rect safe{s.left, s.top, screen.width - s.left - s.right, screen.height - s.top - s.bottom};
      const std::vector<std::string> buttons = {
          home + "SoundButton",      home + "StatsButton",         home + "DailyCard",
          home + "ModePanel/Left",   home + "ModePanel/Right",     home + "DifficultyPanel/Left",
          home + "DifficultyPanel/Right", home + "StartButton",    home + "CoinWheelButton",
          home + "ButtonRedPacket/Panel", "GameScene/TopBar/Coins"};
      ExpectInside(buttons, safe);
      // Panels and texts the buttons must not sit on either.
      std::vector<std::string> apart = buttons;
      for (const char* other : {"ModePanel", "DifficultyPanel", "Hint"}) apart.push_back(home + other);
      for (std::size_t i = 0; i < apart.size(); ++i) {
        for (std::size_t j = i + 1; j < apart.size(); ++j) {
          const bool nested = apart[j].rfind(apart[i] + "/", 0) == 0 || apart[i].rfind(apart[j] + "/", 0) == 0;
          if (nested) continue;
          EXPECT_FALSE(RectOf(apart[i]).Overlaps(RectOf(apart[j]))) << apart[i] << " and " << apart[j];
        }
      }
      for (const char* round : {"SoundButton", "StatsButton", "ModePanel/Left", "DifficultyPanel/Right",
                                "CoinWheelButton"}) {
        const engine::Rect r = RectOf(home + round);
        EXPECT_GE(std::min(r.width, r.height), kMinTouch) << round;
      }
      EXPECT_GE(RectOf(home + "StartButton").height, kMinPlayHeight);
      if (screen.width > screen.height) {
        // The logo's tiles take the left half, PLAY the right one.
        const float middle = safe.x + safe.width * 0.5f;
        EXPECT_LE(RectOf(home + "Logo/Tile3").XMax(), middle);
        EXPECT_GE(RectOf(home + "StartButton").x, middle);
      }
      m_engine.reset();
    }
  }
  UIHome::SetDailySource(previousDaily);
  UIHome::SetOpenStatistics(previousStats);
}

// Turning the screen and back puts every object where it was: the portrait
// column is the template's own, also for an object added while landscape.
TEST_F(SafeAreaLayoutTest, HomeTurnedToLandscapeAndBackIsThePortraitColumnAgain) {
  Build({720, 1280}, {});
  if (HasFatalFailure()) return;
  engine::GameObject* homeScreen = m_engine->Find("GameScene/Screens/Home");
  ASSERT_NE(homeScreen, nullptr);
  const std::vector<std::string> paths = {"Logo/Tile0", "ModePanel", "DifficultyPanel", "Hint", "StartButton",
                                          "CoinWheelButton"};
  ASSERT_NE(m_engine->Templates().Instantiate("Prefabs/CoinWheelButton", *homeScreen), nullptr);
  Frames(2);
  std::vector<engine::Rect> portrait;
  for (const std::string& path : paths) portrait.push_back(RectOf("GameScene/Screens/Home/" + path));

  // The canvas turns as a window does.
  m_engine->Root().Transform().sizeDelta = {1280, 720};
  Frames(2);
  EXPECT_GT(homeScreen->Transform().Size().x, homeScreen->Transform().Size().y) << "the home did not turn";
  EXPECT_NE(RectOf("GameScene/Screens/Home/StartButton"), portrait[4]);
  m_engine->Root().Transform().sizeDelta = {720, 1280};
  Frames(2);
  for (std::size_t i = 0; i < paths.size(); ++i)
    EXPECT_EQ(RectOf("GameScene/Screens/Home/" + paths[i]), portrait[i]) << paths[i];
}

TEST(SafeAreaTest, ParsesFourInsetsAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool ok;
    engine::SafeArea safe;
  };
  const Case cases[] = {{"64,0,24,0", true, {64, 0, 24, 0}},  {" 10, 20 ,30,40 ", true, {10, 20, 30, 40}},
                        {"12.5,0,0,0", true, {12.5f, 0, 0, 0}}, {"64,0,24", false, {}},
                        {"64,0,24,0,1", false, {}},            {"-5,0,0,0", false, {}},
                        {"a,b,c,d", false, {}},                 {"", false, {}},
                        {"1e9,0,0,0", false, {}},               {"64,,24,0", false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto safe = engine::SafeArea::Parse(c.text, error);
    EXPECT_EQ(safe.has_value(), c.ok);
    if (safe) {
      EXPECT_EQ(*safe, c.safe);
    }
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
    }
  }
  // Insets larger than the screen leave at least half of it.
  const engine::SafeArea huge = engine::SafeArea{900, 0, 900, 500}.FittedTo({720, 1280});
  EXPECT_FLOAT_EQ(huge.top + huge.bottom, 640.0f);
  EXPECT_FLOAT_EQ(huge.left, 360.0f);
}

}  // namespace
}  // namespace game
