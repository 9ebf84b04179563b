// The statistics as the game records them: a board played in the headless
// scene counts its words, hint and time; a new recorder on the same file
// (the next start) shows the same figures on the panel.
#include <cctype>

#include "game/screens/TextPanel.h"
#include "game/stats/StatsAccount.h"
#include "game/stats/StatsRecorder.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game {
namespace {

std::string Texts(const std::string& key, const std::vector<std::string>& args) {
  std::string out = key;
  for (const auto& a : args) out += " " + a;
  return out;
}

class StatsRecorderTest : public ScreenFixture {
 protected:
  wstest::TempDir dir{"ws-stats-rec"};
  std::string path = dir / "statistics.json";
};

TEST_F(StatsRecorderTest, ABoardPlayedIsCountedAndTheFiguresSurviveARestart) {
  {
    StatsRecorder recorder(path, Texts, [] { return std::make_optional(std::make_pair<std::int64_t>(3, 5)); });
    recorder.Attach(controller());
    StartGame();
    controller().Gold = gameScreen().hintCost;
    gameScreen().UseHint();
    controller().PlaySeconds = 42.4f;
    FindAllWords();
    ASSERT_EQ(controller().ActiveBoardState, BoardState::Completed);
    // Showing the completed board again counts nothing twice.
    controller().SetActiveBoardState(BoardState::Completed);
    EXPECT_EQ(recorder.Stats().BoardsCompleted(), 1);
  }
  const std::size_t words = controller().ActiveBoard->usedWords.size();
  StatsRecorder again(path, Texts, [] { return std::make_optional(std::make_pair<std::int64_t>(3, 5)); });
  const PlayerStats& s = again.Stats();
  EXPECT_EQ(s.BoardsCompleted(), 1);
  EXPECT_EQ(s.WordsFound(), static_cast<int>(words));
  EXPECT_EQ(s.HintsUsed(), 1);
  const std::string difficulty = controller().ActiveDifficulty()->difficultyName;
  EXPECT_NEAR(s.TimesByDifficulty().at(difficulty).bestSeconds, 42.4, 0.01);

  // The installation's id is in both files, the same.
  EXPECT_FALSE(s.Source().empty());
  EXPECT_EQ(s.Source(), again.Account().Source());

  const std::string body = again.Body();
  // Category and difficulty names are looked up in the player's language.
  const auto key = [](std::string prefix, const std::string& name) {
    for (unsigned char c : name) prefix += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '_';
    return prefix;
  };
  const std::string category = key("category_", controller().ActiveCategory()->categoryName);
  EXPECT_NE(body.find("stats_boards 1"), std::string::npos) << body;
  EXPECT_NE(body.find("stats_board_row " + category + " " + key("difficulty_", difficulty) + " 1"), std::string::npos)
      << body;
  EXPECT_NE(body.find("stats_time_row " + key("difficulty_", difficulty) + " 0:42 0:42"), std::string::npos) << body;
  EXPECT_NE(body.find("stats_streak 3 5"), std::string::npos) << body;
  again.Show();
  Frames(20);
  TextPanel* panel = TextPanel::Find("stats");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(panel->bodyText->GetText(), body);
}

}  // namespace
}  // namespace game
