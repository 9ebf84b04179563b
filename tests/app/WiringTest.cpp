// The composition root installs every feature and, when it goes, leaves
// every process-wide hook as it found it: nothing points into a destroyed
// engine or a destroyed feature afterwards.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/quiz/QuizActivityManager.h"
#include "activities/raiders/RaidersViewaManager.h"
#include "app/AppConfig.h"
#include "app/AppOptions.h"
#include "app/Wiring.h"
#include "config/ConfigFileMgr.h"
#include "config/ResourceText.h"
#include "config/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/IAudio.h"
#include "engine/core/ScopedHook.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/IPlatform.h"
#include "game/WordSearchController.h"
#include "game/screens/ScreenSounds.h"
#include "game/screens/StandInAdService.h"
#include "game/screens/UIGameScreen.h"
#include "storage/UserDefault.h"
#include "tests/support/TempDir.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RewardAds.h"

namespace {

class RecordingAudio final : public engine::IAudio {
 public:
  bool PlaySound(const std::string& path) override {
    played.push_back(path);
    return true;
  }
  bool PlayMusic(const std::string&) override { return true; }
  void StopMusic() override {}
  void SetMuted(bool) override {}
  bool IsMuted() const override { return false; }
  std::vector<std::string> played;
};

class WiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UserDefault::UseMemoryStore();
    m_options.dataDir = m_data.Path().string();
    m_options.resourcesDir = std::string(WS_SOURCE_DIR) + "/resources";
    m_options.headless = true;
    AppConfig& config = AppConfig::Instance();
    config.Reset();
    config.SetDataDir(m_options.dataDir);
    config.SetResourcesDir(m_options.resourcesDir);
    engine::EngineConfig engineConfig = engine::EngineConfig::ForTests(0.1f);
    engineConfig.resourcesDir = m_options.resourcesDir;
    m_engine = engine::Engine::Create(engineConfig, engine::CreateNullPlatform());
    ASSERT_TRUE(m_engine);
    m_http = std::make_unique<engine::HttpClient>(engine::HttpClientOptions{});
  }
  void TearDown() override {
    m_wiring.reset();
    m_http.reset();
    m_engine.reset();
    AppConfig::Instance().Reset();
  }

  void Install() {
    m_wiring = std::make_unique<Wiring>(*m_engine, *m_http, m_options, AppConfig::Instance());
    for (int i = 0; i < 3; ++i) m_engine->RunFrame();
  }

  wstest::TempDir m_data{"ws-wiring"};
  AppOptions m_options;
  std::unique_ptr<engine::Engine> m_engine;
  std::unique_ptr<engine::HttpClient> m_http;
  std::unique_ptr<Wiring> m_wiring;
};

TEST_F(WiringTest, RemovingTheFeaturesRestoresEveryHookTheySet) {
  // What a test or an embedding program had installed before the app.
  RecordingAudio audio;
  game::StandInAdService earlierAds(nullptr);
  engine::ScopedHooks earlier;
  earlier.Set(&game::ScreenSounds::SetAudio, static_cast<engine::IAudio*>(&audio));
  earlier.Set(&RewardAds::Set, static_cast<game::IAdService*>(&earlierAds));
  earlier.Set(&ResourceText::SetRoot, std::string("earlier-root"));
  earlier.Set(&ConfigFileMgr::SetDeviceLanguage, std::string("earlier-language"));
  earlier.Set(&ViewContoller::SetEntryCheck, [] { return true; });
  const int liveBefore = engine::ScopedHook::LiveCount();
  ASSERT_FALSE(SoundManager::Exists());

  Install();
  ASSERT_TRUE(m_wiring->Services().gameScreens);
  EXPECT_GT(engine::ScopedHook::LiveCount(), liveBefore);
  EXPECT_NE(RewardAds::Get(), &earlierAds);
  EXPECT_NE(ResourceText::Root(), "earlier-root");
  EXPECT_FALSE(ViewContoller::EntryAvailable()) << "no server: the red-packet entry is closed";
  EXPECT_TRUE(SoundManager::Exists());
  EXPECT_NE(game::WordSearchController::Defaults().ads, nullptr);
  game::ScreenSounds::Click();
  EXPECT_TRUE(audio.played.empty()) << "while installed, effects go to the engine's output";

  m_wiring.reset();
  EXPECT_EQ(engine::ScopedHook::LiveCount(), liveBefore);
  EXPECT_EQ(RewardAds::Get(), &earlierAds);
  EXPECT_EQ(ResourceText::Root(), "earlier-root");
  EXPECT_EQ(ConfigFileMgr::GetDeviceLanguage(), "earlier-language");
  EXPECT_TRUE(ViewContoller::EntryAvailable());
  EXPECT_FALSE(SoundManager::Exists());
  EXPECT_EQ(game::WordSearchController::Defaults().ads, nullptr);
  EXPECT_EQ(game::UIGameScreen::SetLevelRedPacket(nullptr), nullptr);
  EXPECT_EQ(QuizActivityManager::SetOpenBindGuide(nullptr), nullptr);
  EXPECT_EQ(RaidersViewaManager::SetOpenBindGuide(nullptr), nullptr);
  EXPECT_TRUE(game::ScreenSounds::Play(game::ScreenSounds::kClick));
  EXPECT_EQ(audio.played, (std::vector<std::string>{game::ScreenSounds::kClick}));
}

// Run under AddressSanitizer this shows that no hook outlives the engine:
// sounds and texts asked for after shutdown must find no output, not the
// freed one.
TEST_F(WiringTest, HooksFiredAfterTheEngineIsGoneTouchNothingOfIt) {
  Install();
  m_wiring.reset();
  m_http.reset();
  m_engine.reset();

  EXPECT_FALSE(game::ScreenSounds::Play(game::ScreenSounds::kClick));
  game::ScreenSounds::Completed();
  SoundManager::SoundUIQuit();
  SoundManager::SoundBGM();
  EXPECT_FALSE(ResourceText::Load("Config/does-not-exist.txt").has_value());
  EXPECT_FALSE(ViewContoller::EntryAvailable());
  EXPECT_EQ(game::WordSearchController::Defaults().ads, nullptr);
}

}  // namespace
