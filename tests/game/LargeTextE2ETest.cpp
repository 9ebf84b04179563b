// End to end: large text chosen in the settings holds after a restart; the
// board's letters and the word list's entries are drawn larger than with
// normal text, and no two entries of the word list overlap or leave its
// area, on a tall phone screen and on a small one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

constexpr const char* kSettings = "GameScene/Popups/SettingsPanel/Panel/";
// Has no trailing slash because Measure compares it with an object's whole path.
constexpr const char* kWords = "GameScene/Screens/Game/Words";
constexpr const char* kGrid = "GameScene/Screens/Game/Board/CharacterGrid";

// A rectangle as the game reports it: left, top, width and height, in that order.
struct Rect {
  float x, y, w, h;
  static Rect From(const json& r) { return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()}; }
  // Two rectangles overlap only if they do so by more than half a unit on both axes. With one
  // spanning 0 to 100, a neighbour starting at 100 is apart (99.5 is not above 100), while one
  // starting at 99 overlaps it if their heights meet too.
  [[nodiscard]] bool Overlaps(const Rect& o) const {
    constexpr float kTouch = 0.5f;  // neighbours may share an edge
    return x + w - kTouch > o.x && o.x + o.w - kTouch > x && y + h - kTouch > o.y && o.y + o.h - kTouch > y;
  }
  // Each edge may stick out by up to half a unit, so rounding in the layout does not fail the
  // check: in an area ending at 300, an entry may end at 300.5.
  [[nodiscard]] bool Inside(const Rect& o) const {
    constexpr float kSlack = 0.5f;
    return x >= o.x - kSlack && y >= o.y - kSlack && x + w <= o.x + o.w + kSlack && y + h <= o.y + o.h + kSlack;
  }
};

// What a board shows: the drawn size of one letter (its font size times the
// cell's scale on screen) and the word list's entries.
struct Shown {
  // Stays 0 if no letter is found, which the test checks before comparing.
  float letter = 0;
  std::vector<Rect> entries;
  // Filled together with entries, so words[i] names entries[i] in the failure messages.
  std::vector<std::string> words;
  Rect area{};
};

class Game {
 public:
  // Counts as started only once the daily coins are collected too, so callers can go on to the
  // home screen's buttons.
  bool Start(const std::string& size, const std::string& dataDir) {
    if (!m_game.Start({"--window-size", size, "--data-dir", dataDir, "--fixed-step-ms", "50"})) return false;
    return m_game.AnswerDailyCoins(wstest::GameProcess::DailyCoins::Collect);
  }
  wstest::GameProcess& Process() { return m_game; }
  json Find(const std::string& path) {
    json reply = m_game.Client().Find(path);
    return reply.value("ok", false) ? reply["object"] : json();
  }
  // Gives up after 400 rounds of five frames, which at the 50 ms step is 100 seconds of game time.
  bool Until(const std::function<bool()>& done, int rounds = 400) {
    for (int i = 0; i < rounds; ++i) {
      (void)m_game.Client().Frames(5);
      if (done()) return true;
    }
    return false;
  }
  bool Click(const std::string& path) {
    json reply = m_game.Client().Click(path);
    return reply.value("ok", false) && !reply.value("hit", json()).is_null();
  }
  bool LabelIs(const std::string& path, const std::string& text) {
    return Until([&] { return Find(path).value("text", "") == text; });
  }
  // Goes from the home screen through the category list to the first category's board. It must be
  // called with the home screen in front, as its first click is on the start button.
  bool OpenBoard() {
    (void)m_game.Client().Frames(5);
    if (!Click("GameScene/Screens/Home/StartButton")) return false;
    (void)m_game.Client().Frames(60);
    if (!Click("GameScene/Screens/Main/Scroll/Content/category_0/ItemUI")) return false;
    // Both conditions are needed: a board can be active while its screen is still moving, and
    // sizes read then would not be the final ones.
    return Until([&] {
      const json board = m_game.Client().State()["state"]["game"];
      return board["boardState"] == "BoardActive" && board["screenAnimating"] == false;
    });
  }
  // Reads the sizes from the object trees of the grid and the word list, not from pixels. A board
  // must be open.
  Shown Measure() {
    (void)m_game.Client().Frames(20);  // the list's fade-in and layout settle
    Shown s;
    const json grid = m_game.Client().Command({{"cmd", "tree"}, {"path", kGrid}});
    for (const auto& o : grid["objects"])
      if (o.value("name", "") == "character_text") {
        // The first letter stands for the whole grid. The factor is the rectangle's third value,
        // its width, so the product serves to compare two runs and is not a size in pixels.
        s.letter = o.value("fontSize", 0) * o["rect"][2].get<float>();
        break;
      }
    const json words = m_game.Client().Command({{"cmd", "tree"}, {"path", kWords}});
    for (const auto& o : words["objects"]) {
      // The tree holds the list itself along with its children, and only the exact path gives the
      // area.
      if (o.value("path", "") == kWords) s.area = Rect::From(o["rect"]);
      // Labels without text show no word, yet they would count in the overlap check and in the
      // smallest height.
      if (o.value("name", "") == "word_text" && !o.value("text", "").empty()) {
        s.entries.push_back(Rect::From(o["rect"]));
        s.words.push_back(o.value("text", ""));
      }
    }
    return s;
  }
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

// The member pointer picks the side to compare. An empty list gives 1e9, which would pass as very
// large text, so callers must rule that out first.
float Smallest(const std::vector<Rect>& entries, float Rect::*side) {
  float least = 1e9f;
  for (const Rect& r : entries) least = std::min(least, r.*side);
  return least;
}

struct Case {
  std::string size;
  std::string screenshot;
};

class LargeTextE2ETest : public ::testing::TestWithParam<Case> {};

TEST_P(LargeTextE2ETest, LargeTextHoldsAfterARestartAndTheWordListStaysApart) {
  const Case& c = GetParam();
  wstest::TempDir dir{"ws-large-text-e2e"};
  // Separate folders keep the large setting out of the run that measures normal text.
  const std::string normalData = dir / "normal", largeData = dir / "large";
  std::filesystem::create_directories(normalData);
  std::filesystem::create_directories(largeData);

  Shown normal;
  {
    Game game;
    ASSERT_TRUE(game.Start(c.size, normalData)) << game.Process().Error();
    ASSERT_TRUE(game.OpenBoard()) << game.Process().Log();
    normal = game.Measure();
    EXPECT_EQ(game.Process().Quit(), 0);
  }
  {
    // This run only changes the setting and quits. The board is measured in the next run, which
    // has to get the size from the data folder.
    Game game;
    ASSERT_TRUE(game.Start(c.size, largeData)) << game.Process().Error();
    ASSERT_TRUE(game.Click("GameScene/Screens/Home/SettingsButton"));
    const std::string value = std::string(kSettings) + "TextSizeButton/Face/label";
    ASSERT_TRUE(game.LabelIs(std::string(kSettings) + "TextSizeLabel", "Text size"));
    ASSERT_TRUE(game.LabelIs(value, "Normal"));
    ASSERT_TRUE(game.Click(std::string(kSettings) + "TextSizeButton"));
    ASSERT_TRUE(game.LabelIs(value, "Large"));
    EXPECT_EQ(game.Process().Quit(), 0);
  }
  Game game;
  ASSERT_TRUE(game.Start(c.size, largeData)) << game.Process().Error();
  ASSERT_TRUE(game.Click("GameScene/Screens/Home/SettingsButton"));
  ASSERT_TRUE(game.LabelIs(std::string(kSettings) + "TextSizeButton/Face/label", "Large")) << "stored";
  // The panel has to be closed and given a second of game time before OpenBoard clicks the start
  // button.
  ASSERT_TRUE(game.Click(std::string(kSettings) + "CloseButton"));
  (void)game.Process().Client().Frames(20);
  ASSERT_TRUE(game.OpenBoard()) << game.Process().Log();
  const Shown large = game.Measure();

  // Without these checks the comparisons below could pass on nothing: a normal letter of 0 would
  // let any size count as larger, and an empty large list would give a smallest height of 1e9.
  ASSERT_GT(normal.letter, 0.0f);
  ASSERT_FALSE(normal.entries.empty());
  ASSERT_FALSE(large.entries.empty());
  // Larger means by more than a tenth: a normal figure of 20 needs a large one above 22.
  EXPECT_GT(large.letter, normal.letter * 1.1f) << "letters drawn larger";
  EXPECT_GT(Smallest(large.entries, &Rect::h), Smallest(normal.entries, &Rect::h) * 1.1f)
      << "list entries drawn larger";
  // The cast is needed because normal is not const and large is, and a braced list must hold
  // pointers of one type.
  for (const Shown* shown : {static_cast<const Shown*>(&normal), &large}) {
    for (std::size_t i = 0; i < shown->entries.size(); ++i) {
      EXPECT_TRUE(shown->entries[i].Inside(shown->area)) << shown->words[i] << " leaves the word list";
      // Starting at i + 1 takes each pair once and never compares an entry with itself: four
      // entries make six pairs.
      for (std::size_t j = i + 1; j < shown->entries.size(); ++j)
        EXPECT_FALSE(shown->entries[i].Overlaps(shown->entries[j])) << shown->words[i] << " / " << shown->words[j];
    }
  }
  // The checks above do not stop the test when they fail, so a list that overlaps still gets its
  // picture.
  game.Screenshot(c.screenshot, dir.Path());
  EXPECT_EQ(game.Process().Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, LargeTextE2ETest,
                         ::testing::Values(Case{"720x1280", "large-text.png"},
                                           Case{"480x800", "large-text-480x800.png"}),
                         [](const auto& info) { return "Screen" + info.param.size; });

}  // namespace
