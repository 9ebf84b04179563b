// The statistics file: figures kept across a save and a load, best and
// average times, and files that are not statistics set aside, never lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/stats/PlayerStats.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// Two Easy boards of 90 and 30 seconds give a best of 30 and an average of 60. The Hard board's
// 200 seconds must not enter either figure, though it counts in the total of three boards.
TEST(PlayerStatsTest, FiguresSurviveASaveAndALoad) {
  wstest::TempDir dir{"ws-stats"};
  const std::string path = (dir / "statistics.json");
  PlayerStats stats;
  stats.AddBoardCompleted("Animals", "Easy", 90.0);
  stats.AddBoardCompleted("Animals", "Easy", 30.0);
  stats.AddBoardCompleted("Food", "Hard", 200.0);
  for (int i = 0; i < 7; ++i) stats.AddWordFound();
  stats.AddHintUsed();
  ASSERT_TRUE(stats.Save(path));

  const PlayerStats loaded = PlayerStats::Load(path);
  EXPECT_EQ(loaded, stats);
  EXPECT_EQ(loaded.BoardsCompleted(), 3);
  EXPECT_EQ((loaded.Boards().at({"Animals", "Easy"})), 2);
  const auto& easy = loaded.TimesByDifficulty().at("Easy");
  EXPECT_DOUBLE_EQ(easy.bestSeconds, 30.0);
  EXPECT_DOUBLE_EQ(easy.AverageSeconds(), 60.0);
  EXPECT_EQ(loaded.WordsFound(), 7);
  EXPECT_EQ(loaded.HintsUsed(), 1);
  // No temporary file may remain next to the statistics after a save.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(PlayerStatsTest, AnUnreadableFileIsSetAsideAndStatisticsStartAfresh) {
  // In turn: no JSON, an array at the top, another version, a negative count, a board entry with
  // only its category, and a time entry with only its count.
  const char* bad[] = {
      "not json",
      "[]",
      R"({"version": 2, "wordsFound": 1, "hintsUsed": 0, "boards": [], "times": {}})",
      R"({"version": 1, "wordsFound": -1, "hintsUsed": 0, "boards": [], "times": {}})",
      R"({"version": 1, "wordsFound": 1, "hintsUsed": 0, "boards": [{"category": "A"}], "times": {}})",
      R"({"version": 1, "wordsFound": 1, "hintsUsed": 0, "boards": [], "times": {"Easy": {"boards": 1}}})",
  };
  for (const char* text : bad) {
    wstest::TempDir dir{"ws-stats-bad"};
    const std::string path = (dir / "statistics.json");
    // The temporary stream closes at the end of this statement, so Load finds the whole text.
    std::ofstream(path) << text;
    const PlayerStats loaded = PlayerStats::Load(path);
    // One bad member discards all of it: the valid wordsFound of 1 is not kept either.
    EXPECT_EQ(loaded, PlayerStats{}) << text;
    std::ifstream kept(path + ".bad");
    std::string back((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(back, text) << "the unreadable file is kept";
  }
  wstest::TempDir empty{"ws-stats-none"};
  // A missing file also gives empty statistics.
  EXPECT_EQ(PlayerStats::Load(empty / "statistics.json"), PlayerStats{});
}

}  // namespace
}  // namespace game
