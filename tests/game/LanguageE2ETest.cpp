// End to end: Chinese chosen in the settings switches the home screen's and
// the settings' texts at once and after a restart; music and vibration
// switched off stay off. On a tall phone screen and on a small one, with a
// screenshot of each.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// Both prefixes end in a slash, so a child's path is made by appending its name.
constexpr const char* kSettings = "GameScene/Popups/SettingsPanel/Panel/";
constexpr const char* kHome = "GameScene/Screens/Home/";

// Drives one game process for the test. The helpers that wait do so by running frames, not by
// sleeping.
class Game {
 public:
  // The step of 50 ms makes the five frames of one Until round a quarter of a second of game time.
  bool Start(const std::string& size, const std::string& dataDir) {
    return m_game.Start({"--window-size", size, "--data-dir", dataDir, "--fixed-step-ms", "50"});
  }
  wstest::GameProcess& Process() { return m_game; }
  // Looks once and runs no frames. A reply that is not ok becomes a null value.
  json Find(const std::string& path) {
    json reply = m_game.Client().Find(path);
    return reply.value("ok", false) ? reply["object"] : json();
  }
  std::string TextOf(const std::string& path) { return Find(path).value("text", ""); }
  // Runs five frames before each look, so even the first look comes after the game has moved on.
  // The default of 200 rounds gives up after 1000 frames, or 50 seconds of game time.
  bool Until(const std::function<bool()>& done, int rounds = 200) {
    for (int i = 0; i < rounds; ++i) {
      (void)m_game.Client().Frames(5);
      if (done()) return true;
    }
    return false;
  }
  // An ok reply alone is not enough: the click counts only if it also names an object that was
  // hit.
  bool Click(const std::string& path) {
    json reply = m_game.Client().Click(path);
    return reply.value("ok", false) && !reply.value("hit", json()).is_null();
  }
  // Waits for the text, where TextOf reads it as it stands now. Use this after a click and TextOf
  // for what must already be true.
  bool LabelIs(const std::string& path, const std::string& text) {
    return Until([&] { return TextOf(path) == text; });
  }
  json Preferences() { return m_game.Client().State()["state"]["preferences"]; }
  // An empty WS_SCREENSHOT_DIR counts as unset, and the picture then goes to the fallback folder.
  void Screenshot(const std::string& name, const std::filesystem::path& fallback) {
    const char* dir = std::getenv("WS_SCREENSHOT_DIR");
    const std::filesystem::path folder = dir && *dir ? std::filesystem::path(dir) : fallback;
    std::filesystem::create_directories(folder);
    json reply = m_game.Client().Command({{"cmd", "screenshot"}, {"path", (folder / name).string()}});
    EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
  }

 private:
  wstest::GameProcess m_game;
};

struct Case {
  std::string size;
  std::string suffix;
};

class LanguageE2ETest : public ::testing::TestWithParam<Case> {};

TEST_P(LanguageE2ETest, ChineseSwitchesEveryTextAtOnceAndAfterARestart) {
  const Case& c = GetParam();
  wstest::TempDir dir{"ws-language-e2e"};
  const std::string data = dir / "data";
  std::filesystem::create_directories(data);
  const std::string play = std::string(kHome) + "StartButton/Face/label";
  const std::string language = std::string(kSettings) + "LanguageButton";
  std::string mode;
  {
    // This block ends the first run before the next one starts on the same data folder, so the
    // later run can know the choices only from what was stored.
    Game game;
    ASSERT_TRUE(game.Start(c.size, data)) << game.Process().Error();
    ASSERT_TRUE(game.Process().AnswerDailyCoins(wstest::GameProcess::DailyCoins::Collect))
        << game.Process().Error();
    ASSERT_TRUE(game.LabelIs(play, "PLAY")) << game.Process().Log();
    // Read while the texts are still English, because the test does not assume which mode is
    // selected. The table below turns it into the Chinese text to expect.
    mode = game.TextOf(std::string(kHome) + "ModePanel/Value");
    ASSERT_TRUE(game.Click(std::string(kHome) + "SettingsButton"));
    ASSERT_TRUE(game.LabelIs(std::string(kSettings) + "LanguageLabel", "Language"));
    ASSERT_TRUE(game.LabelIs(language + "/Face/label", "English"));
    for (const char* row : {"MusicButton", "VibrationButton"}) {
      SCOPED_TRACE(row);
      const std::string value = std::string(kSettings) + row + "/Face/label";
      ASSERT_TRUE(game.LabelIs(value, "On"));
      // The click's reply is kept only to be printed if the label does not turn to Off.
      const json hit = game.Process().Client().Click(std::string(kSettings) + row);
      ASSERT_TRUE(game.LabelIs(value, "Off")) << hit.dump();
    }
    ASSERT_TRUE(game.Click(language));
    // At once: the panel and the home screen behind it.
    ASSERT_TRUE(game.LabelIs(language + "/Face/label", "中文"));
    // These reads run no frames after the language button has changed, so a text that followed
    // later would fail here.
    EXPECT_EQ(game.TextOf(std::string(kSettings) + "Title"), "设置");
    EXPECT_EQ(game.TextOf(std::string(kSettings) + "MusicButton/Face/label"), "关");
    EXPECT_EQ(game.TextOf(play), "开始");
    const std::map<std::string, std::string> modes = {
        {"Casual", "休闲"}, {"Timed", "计时"}, {"Sequential", "顺序"}};
    // Stops with the unknown mode's name, where at() below would throw.
    ASSERT_TRUE(modes.count(mode)) << mode;
    EXPECT_EQ(game.TextOf(std::string(kHome) + "ModePanel/Value"), modes.at(mode));
    EXPECT_EQ(game.TextOf(std::string(kHome) + "DifficultyPanel/Caption"), "难度");
    EXPECT_EQ(game.Preferences().value("language", ""), "Chinese");
    (void)game.Process().Client().Frames(20);
    game.Screenshot("settings-chinese" + c.suffix + ".png", dir.Path());
    EXPECT_EQ(game.Process().Quit(), 0);
  }
  Game game;
  ASSERT_TRUE(game.Start(c.size, data)) << game.Process().Error();
  // The daily coins were answered in the first run, and this launch goes straight to waiting for
  // the home screen.
  ASSERT_TRUE(game.LabelIs(play, "开始")) << "stored";
  EXPECT_EQ(game.TextOf(std::string(kHome) + "Hint"), "在字母上拖动，找出隐藏的单词。");
  const json preferences = game.Preferences();
  // The defaults are true, so a preference missing from the state fails the check and does not
  // pass as switched off.
  EXPECT_EQ(preferences.value("music", true), false);
  EXPECT_EQ(preferences.value("vibration", true), false);
  (void)game.Process().Client().Frames(20);
  game.Screenshot("home-chinese" + c.suffix + ".png", dir.Path());
  // The statistics panel in Chinese.
  ASSERT_TRUE(game.Click(std::string(kHome) + "StatsButton"));
  ASSERT_TRUE(game.LabelIs("GameScene/Popups/StatsPanel/Panel/Title", "统计"));
  // Only this sentence is looked for, so the body may hold other text around it. It has to come
  // before a board is opened below.
  EXPECT_NE(game.TextOf("GameScene/Popups/StatsPanel/Panel/Body").find("还没有完成的棋盘。"), std::string::npos);
  (void)game.Process().Client().Frames(20);
  game.Screenshot("statistics-chinese" + c.suffix + ".png", dir.Path());
  ASSERT_TRUE(game.Click("GameScene/Popups/StatsPanel/Panel/CloseButton"));
  (void)game.Process().Client().Frames(20);

  // A board: the top bar's count in Chinese too.
  ASSERT_TRUE(game.Click(play));
  (void)game.Process().Client().Frames(60);
  ASSERT_TRUE(game.Click("GameScene/Screens/Main/Scroll/Content/category_0/ItemUI"));
  // rfind from position 0 tests for a prefix. The total after the slash depends on the board, so a
  // text such as "已找到：0/12" passes and "已找到：1/12" does not.
  ASSERT_TRUE(game.Until([&] {
    return game.TextOf("GameScene/TopBar/GameContent/WordsFound").rfind("已找到：0/", 0) == 0;
  })) << game.TextOf("GameScene/TopBar/GameContent/WordsFound");
  (void)game.Process().Client().Frames(20);
  game.Screenshot("game-chinese" + c.suffix + ".png", dir.Path());
  EXPECT_EQ(game.Process().Quit(), 0);

  // The process of the run above has quit, though its object is still in scope, so the data folder
  // is free for a third run. This one starts after a board was left open and switches the language
  // back.
  Game again;
  ASSERT_TRUE(again.Start(c.size, data)) << again.Process().Error();
  ASSERT_TRUE(again.LabelIs(play, "开始"));
  ASSERT_TRUE(again.Click(std::string(kHome) + "SettingsButton"));
  ASSERT_TRUE(again.LabelIs(language + "/Face/label", "中文"));
  ASSERT_TRUE(again.Click(language));
  ASSERT_TRUE(again.LabelIs(play, "PLAY")) << "and back to English";
}

// The suffix keeps the two sizes' screenshots apart and also picks the test's name: Tall when it
// is empty, Small otherwise.
INSTANTIATE_TEST_SUITE_P(Screens, LanguageE2ETest,
                         ::testing::Values(Case{"720x1280", ""}, Case{"480x800", "-480x800"}),
                         [](const auto& info) {
                           return info.param.suffix.empty() ? std::string("Tall") : std::string("Small");
                         });

}  // namespace
