// The composition root installs every feature and, when it goes, leaves
// every process-wide hook as it found it: nothing points into a destroyed
// engine or a destroyed feature afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "activities/quiz/QuizActivityManager.h"
#include "activities/raiders/RaidersViewaManager.h"
#include "activities/withdraw/ShopCityLaunch.h"
#include "app/AppConfig.h"
#include "app/AppOptions.h"
#include "app/Wiring.h"
#include "app/wiring/CashBridges.h"
#include "config/ConfigFileMgr.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "config/SoundManager.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/audio/IAudio.h"
#include "engine/core/ScopedHook.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/IPlatform.h"
#include "game/screens/SettingsPanel.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/WordSearchController.h"
#include "game/screens/ScreenSounds.h"
#include "game/screens/StandInAdService.h"
#include "game/screens/UIGameScreen.h"
#include "storage/UserDefault.h"
#include "tests/support/TempDir.h"
#include "ui/UIMessageTip.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RewardAds.h"

namespace {

// Keeps the path of each effect it is asked to play, so a test can tell whether a click reached
// this output or another one. Music and muting are ignored.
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

// Builds a headless engine on the null platform and an HTTP client, but leaves the Wiring to
// Install(), so a test can first set its own hooks or swap the engine.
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
    // The Wiring was built from references to the engine and the client, so it goes first. A test
    // may already have dropped some of these; resetting an empty pointer does nothing.
    m_wiring.reset();
    m_http.reset();
    m_engine.reset();
    AppConfig::Instance().Reset();
  }

  // Uses whatever engine is in m_engine now, so a test that replaces it must do so before this
  // call. The three frames let work left for a later frame run before the test looks at the
  // result.
  void Install() {
    m_wiring = std::make_unique<Wiring>(*m_engine, *m_http, m_options, AppConfig::Instance());
    for (int i = 0; i < 3; ++i) m_engine->RunFrame();
  }

  // Members die in reverse order: the Wiring before the client and the engine it refers to, and
  // the data folder last.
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
  // Declared after the two objects its hooks point to, so it is destroyed while both still exist.
  engine::ScopedHooks earlier;
  earlier.Set(&game::ScreenSounds::SetAudio, static_cast<engine::IAudio*>(&audio));
  earlier.Set(&RewardAds::Set, static_cast<game::IAdService*>(&earlierAds));
  earlier.Set(&ResourceText::SetRoot, std::string("earlier-root"));
  earlier.Set(&ConfigFileMgr::SetDeviceLanguage, std::string("earlier-language"));
  earlier.Set(&ViewContoller::SetEntryCheck, [] { return true; });
  // Taken with the five earlier hooks in place, so the count must come back to this number, not to
  // zero.
  const int liveBefore = engine::ScopedHook::LiveCount();
  // If a SoundManager already existed, finding one after Install() would prove nothing.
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
  // These setters hand back the value they replace, so passing nullptr also reads the hook:
  // getting nullptr back means the Wiring left nothing there.
  EXPECT_EQ(game::UIGameScreen::SetLevelRedPacket(nullptr), nullptr);
  EXPECT_EQ(QuizActivityManager::SetOpenBindGuide(nullptr), nullptr);
  EXPECT_EQ(RaidersViewaManager::SetOpenBindGuide(nullptr), nullptr);
  EXPECT_TRUE(game::ScreenSounds::Play(game::ScreenSounds::kClick));
  // One entry only, the click just played: the click made while the features were installed must
  // not have reached this output.
  EXPECT_EQ(audio.played, (std::vector<std::string>{game::ScreenSounds::kClick}));
}

// The offer walls are reachable from the home screen, and the host tells the
// cash-module launcher what to run when the game may begin.
TEST_F(WiringTest, TheOfferWallChooserSitsOnTheHomeScreenAndTheHostHandsOverTheGameStart) {
  Install();
  ASSERT_TRUE(m_wiring->Services().gameScreens);
  engine::GameObject* home = m_engine->Root().Find("GameScene/Screens/Home");
  ASSERT_NE(home, nullptr);
  EXPECT_NE(home->FindRecursive("ChooseOfferwallManager"), nullptr);
  EXPECT_NE(home->FindRecursive("btnFree"), nullptr);
  ShopCityLaunch* launcher = ShopCityLaunch::Instance();
  ASSERT_NE(launcher, nullptr);
  ASSERT_TRUE(launcher->gameCallback) << "the host set what runs when the game may begin";
  // Run while the Wiring still exists. The callback only has to finish; nothing about its effect
  // is checked.
  launcher->gameCallback();
  m_wiring.reset();
  // The launcher may or may not outlive the Wiring. If it does, its callback must be empty, or it
  // could call into destroyed features.
  if (ShopCityLaunch* still = ShopCityLaunch::Instance()) EXPECT_FALSE(still->gameCallback);
}

TEST_F(WiringTest, TheCashViewsCloseSoundIsFoundInTheResources) {
  Install();
  std::vector<std::string> warnings;
  // The sink refers to the local vector, so it must be taken off again before the test returns.
  wslog::SetSink([&warnings](wslog::Level level, std::string_view line) {
    if (level != wslog::Level::Info) warnings.emplace_back(line);
  });
  // Switched on so that a muted effect cannot be the reason for an empty log.
  UserDefault::getInstance().setBoolForKey(SoundManager::kSoundKey, true);
  SoundManager::SoundUIQuit();
  wslog::SetSink({});
  // The message after << is built only on failure, when the vector has a front element to read.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// The platform's music output, recorded; everything else from the null platform.
class MusicPlatform final : public engine::IPlatform {
 public:
  // Keeps plays and stops in one list, so a test can check their order as well as their number.
  class Music final : public engine::IAudio {
   public:
    bool PlaySound(const std::string&) override { return true; }
    bool PlayMusic(const std::string& path) override {
      calls.push_back("play " + path);
      return true;
    }
    void StopMusic() override { calls.push_back("stop"); }
    void SetMuted(bool) override {}
    bool IsMuted() const override { return false; }
    std::vector<std::string> calls;
  };
  void PollEvents(engine::IPlatformEvents& events) override { m_null->PollEvents(events); }
  engine::IRenderer& Renderer() override { return m_null->Renderer(); }
  engine::IAudio& Audio() override { return *audio; }
  // Shared, so that a test can hold on to the recorder after the platform itself has moved into
  // the engine.
  std::shared_ptr<Music> audio = std::make_shared<Music>();

 private:
  std::unique_ptr<engine::IPlatform> m_null = engine::CreateNullPlatform();
};

TEST_F(WiringTest, TheMusicLoopPlaysFromTheStartAndFollowsItsSwitch) {
  auto platform = std::make_unique<MusicPlatform>();
  const std::shared_ptr<MusicPlatform::Music> audio = platform->audio;
  engine::EngineConfig engineConfig = engine::EngineConfig::ForTests(0.1f);
  engineConfig.resourcesDir = m_options.resourcesDir;
  // Replaces the engine SetUp made. This has to come before Install(), since the Wiring is built
  // on the engine it finds in m_engine.
  m_engine = engine::Engine::Create(engineConfig, std::move(platform));
  ASSERT_TRUE(m_engine);
  Install();
  ASSERT_TRUE(m_wiring->Services().gameScreens);
  ASSERT_EQ(audio->calls.size(), 1u);
  // Drops the five characters of "play ": "play a/bgm.ogg" gives "a/bgm.ogg".
  const std::string file = audio->calls[0].substr(5);
  EXPECT_EQ(audio->calls[0].rfind("play ", 0), 0u);
  EXPECT_NE(file.find("bgm.ogg"), std::string::npos) << file;
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  EXPECT_LT(std::filesystem::file_size(file), 300u * 1024u) << "a small loop";

  game::SettingsPanel* panel = game::SettingsPanel::instance;
  ASSERT_NE(panel, nullptr);
  panel->ToggleMusic();
  EXPECT_EQ(audio->calls.back(), "stop");
  // The default is true, so false can only come from a stored value.
  EXPECT_FALSE(UserDefault::getInstance().getBoolForKey(SoundManager::kMusicKey, true));
  panel->ToggleMusic();
  EXPECT_EQ(audio->calls.back(), "play " + file);
  // The first play, the stop and the second play: each toggle makes one call.
  EXPECT_EQ(audio->calls.size(), 3u);
}

// The version prompt and the maintenance notice arrive before the cash canvas
// exists: they wait for it, in order, in the player's language.
TEST_F(WiringTest, StartUpMessagesWaitForTheCanvasInOrder) {
  // The waiting list is static and could still hold windows from an earlier test, which would come
  // up first.
  ViewContoller::DropWaitingWindows();
  engine::ScopedHook root(&ResourceText::SetRoot, m_options.resourcesDir);
  // Loaded again after the root is set, so that the texts compared below come from the project's
  // resources. An empty text there would let a blank box pass.
  LocalizeUtil::Reload();
  ASSERT_NE(LocalizeUtil::GetText("Maintenance"), "");
  ViewOpenerBridge bridge;
  bridge.CreateView(
      static_cast<int>(ENUM_VIEWS::UpdateVersion),
      *wsnet::ReplyDict::Parse(R"({"url":"https://example.test/app","content":"Version 2 is out"})"));
  // Passed as keys: the box must show their texts. The version prompt above differs, as its
  // content comes from the reply as it stands.
  bridge.ShowMessageBox("Text_option_title", "Maintenance", 30);
  ASSERT_TRUE(ViewContoller::HasWaitingWindows());

  engine::ScopedHook entry(&ViewContoller::SetEntryCheck, [] { return false; });  // maintenance
  ASSERT_NE(ViewContoller::CreateCanvas(m_engine->Root()), nullptr);
  m_engine->RunFrame();
  ViewContoller* controller = ViewContoller::instance();
  ASSERT_NE(controller, nullptr);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {LocalizeUtil::GetText("description_21"), "Version 2 is out"},
      {LocalizeUtil::GetText("Text_option_title"), LocalizeUtil::GetText("Maintenance")},
  };
  // One box at a time: OkClick() closes the first and the frame after it brings up the next, so
  // the view is looked up anew in each pass.
  for (const auto& [title, content] : expected) {
    SCOPED_TRACE(content);
    auto* box = dynamic_cast<UIMessageTip*>(controller->GetView(ENUM_VIEWS::MessageTip));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->labTitle->GetText(), title);
    EXPECT_EQ(box->labContent->GetText(), content);
    box->OkClick();
    m_engine->RunFrame();
  }
  EXPECT_FALSE(ViewContoller::HasWaitingWindows());
  EXPECT_FALSE(ViewContoller::IsContainView(ENUM_VIEWS::MessageTip));
}

// Run under AddressSanitizer this shows that no hook outlives the engine:
// sounds and texts asked for after shutdown must find no output, not the
// freed one.
TEST_F(WiringTest, HooksFiredAfterTheEngineIsGoneTouchNothingOfIt) {
  Install();
  // The same order as in TearDown, but inside the test so that the hooks can be called afterwards.
  m_wiring.reset();
  m_http.reset();
  m_engine.reset();

  // False because no output is left. The calls below that return nothing are only required not to
  // touch freed memory.
  EXPECT_FALSE(game::ScreenSounds::Play(game::ScreenSounds::kClick));
  game::ScreenSounds::Completed();
  SoundManager::SoundUIQuit();
  SoundManager::SoundBGM();
  EXPECT_FALSE(ResourceText::Load("Config/does-not-exist.txt").has_value());
  EXPECT_FALSE(ViewContoller::EntryAvailable());
  EXPECT_EQ(game::WordSearchController::Defaults().ads, nullptr);
}

}  // namespace
