/*
 * Checks the save file from the text it is written as to the data read back. SaveData goes through
 * ToJsonString and WriteAtomically to disk, and Load or Parse turns it into data again. Several
 * tests compare the exact text, so a change to member order, number form or defaults shows up
 * here. The others feed in damaged input: a file that cannot be parsed is moved aside whole, while
 * a bad board costs only the board. Each test works in a folder of its own, made before it and
 * removed after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "game/save/SaveFile.h"
#include "game/save/Utilities.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A consistent board of two rows and three columns, with both words running right from column 0.
// The used word "a b" is placed as "ab", since its space takes no cell; q and z belong to no word.
Board SmallBoard() {
  Board b;
  b.rowSize = 2;
  b.columnSize = 3;
  b.usedWords = {"ox", "a b"};
  b.boardCharacters = {{u'o', u'x', u'q'}, {u'a', u'b', u'z'}};
  b.wordPlacements = {WordPlacement{"ox", Position(0, 0), 0, 1}, WordPlacement{"ab", Position(1, 0), 0, 1}};
  return b;
}

class SaveFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    m_dir = fs::temp_directory_path() / ("ws_save_test_" + std::to_string(::getpid()) + "_" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    m_path = (m_dir / "save_data.json").string();
  }
  void TearDown() override { fs::remove_all(m_dir); }
  // Binary mode keeps the bytes as given, and the stream closes before the test goes on to read
  // the file.
  void WriteRaw(const std::string& text) { std::ofstream(m_path, std::ios::binary) << text; }

  fs::path m_dir;
  std::string m_path;
};

// Pins the text character by character: no spaces, members in a fixed order, letters as character
// codes (o is 111) and a position as "row-column". SelectedDifficultyIndex is not set here and is
// still written, as 0.
TEST_F(SaveFileTest, WriterFollowsTheFixedForm) {
  SaveData d;
  d.SelectedModeIndex = 1;
  d.ActiveModeIndex = 1;
  d.ActiveDifficultyIndex = 0;
  d.ActiveCategoryIndex = 2;
  d.ActiveBoardState = 2;
  d.ActiveSeqIndex = 1;
  d.TimeLeft = 42.5f;
  d.Gold = 120;
  d.FoundWords = {"ox"};
  d.ActiveBoard = SmallBoard();
  EXPECT_EQ(
      SaveFile::ToJsonString(d),
      "{\"SelectedModeIndex\":1,\"SelectedDifficultyIndex\":0,\"ActiveModeIndex\":1,"
      "\"ActiveDifficultyIndex\":0,"
      "\"ActiveCategoryIndex\":2,\"ActiveBoardState\":2,\"ActiveSeqIndex\":1,\"TimeLeft\":42.5,"
      "\"LevelsToStartBeforeAd\":0,\"Gold\":120,\"FoundWords\":[\"ox\"],\"ActiveBoard\":{\"rowSize\":2,"
      "\"columnSize\":3,\"usedWords\":[\"ox\",\"a b\"],\"boardCharacters\":[[111,120,113],[97,98,122]],"
      "\"wordPlacements\":[{\"word\":\"ox\",\"startingPosition\":\"0-0\",\"verticalDirection\":0,"
      "\"horizontalDirection\":1},{\"word\":\"ab\",\"startingPosition\":\"1-0\",\"verticalDirection\":0,"
      "\"horizontalDirection\":1}]}}");
}

// With only Gold set, the rest shows the defaults: -1 for the active mode, difficulty and
// category, and 0.0 with its decimal point for the time. A save without a board holds the string
// "null", not a JSON null.
TEST_F(SaveFileTest, FreshInstallSave) {
  SaveData d;
  d.Gold = 50;
  EXPECT_EQ(SaveFile::ToJsonString(d),
            "{\"SelectedModeIndex\":0,\"SelectedDifficultyIndex\":0,\"ActiveModeIndex\":-1,"
            "\"ActiveDifficultyIndex\":-1,"
            "\"ActiveCategoryIndex\":-1,\"ActiveBoardState\":0,\"ActiveSeqIndex\":0,\"TimeLeft\":0.0,"
            "\"LevelsToStartBeforeAd\":0,\"Gold\":50,\"FoundWords\":[],\"ActiveBoard\":\"null\"}");
}

// Members keep the order they were added in, so z comes before a. The float 0.1f must be written
// as 0.1, not with the extra digits it shows when widened to a double.
TEST_F(SaveFileTest, ConvertToJsonStringRules) {
  nlohmann::ordered_json v = nlohmann::ordered_json::object();
  v["z"] = true;
  v["a"] = nlohmann::ordered_json::array({1, "x", false});
  v["f"] = 0.1f;
  v["q"] = "say \"hi\"";
  EXPECT_EQ(Utilities::ConvertToJsonString(v, false),
            R"({"z":true,"a":[1,"x",false],"f":0.1,"q":"say \"hi\""})");
  nlohmann::ordered_json small = nlohmann::ordered_json::object();
  small["k"] = "v";
  small["n"] = -3;
  // With true, the quotes of the output are escaped as well, so the text can stand inside another
  // JSON string.
  EXPECT_EQ(Utilities::ConvertToJsonString(small, true), R"({\"k\":\"v\",\"n\":-3})");
}

// Most members get values other than their defaults, so one lost in writing or reading is noticed.
TEST_F(SaveFileTest, RoundTripOfAGameInProgress) {
  SaveData d;
  d.SelectedModeIndex = 2;
  d.SelectedDifficultyIndex = 1;
  d.ActiveModeIndex = 2;
  d.ActiveDifficultyIndex = 1;
  d.ActiveCategoryIndex = 3;
  d.ActiveBoardState = 2;
  d.ActiveSeqIndex = 1;
  d.TimeLeft = 17.3f;
  d.LevelsToStartBeforeAd = 4;
  d.Gold = 999;
  d.FoundWords = {"ox"};
  d.ActiveBoard = SmallBoard();
  ASSERT_TRUE(SaveFile::WriteAtomically(m_path, SaveFile::ToJsonString(d)));
  const auto loaded = SaveFile::Load(m_path);
  ASSERT_EQ(loaded.status, SaveFile::LoadStatus::Loaded);
  const SaveData& r = loaded.data;
  EXPECT_EQ(r.SelectedModeIndex, 2);
  EXPECT_EQ(r.SelectedDifficultyIndex, 1);
  EXPECT_EQ(r.ActiveModeIndex, 2);
  EXPECT_EQ(r.ActiveDifficultyIndex, 1);
  EXPECT_EQ(r.ActiveCategoryIndex, 3);
  EXPECT_EQ(r.ActiveBoardState, 2);
  EXPECT_EQ(r.ActiveSeqIndex, 1);
  // Compared exactly: the written digits must be enough to give back the same float.
  EXPECT_EQ(r.TimeLeft, 17.3f);
  EXPECT_EQ(r.LevelsToStartBeforeAd, 4);
  EXPECT_EQ(r.Gold, 999);
  EXPECT_EQ(r.FoundWords, d.FoundWords);
  ASSERT_TRUE(r.ActiveBoard.has_value());
  EXPECT_EQ(*r.ActiveBoard, *d.ActiveBoard);
  EXPECT_FALSE(fs::exists(m_path + ".tmp"));
}

// An absent ActiveModeIndex reads as 0, not as the -1 of a new SaveData. The number among the
// found words is skipped and the words around it are kept.
TEST_F(SaveFileTest, MissingMembersReadAsZeroAndEmpty) {
  const auto d = SaveFile::Parse(R"({"Gold":7,"FoundWords":["a",3,"b"],"ActiveBoard":"null"})");
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->Gold, 7);
  EXPECT_EQ(d->ActiveModeIndex, 0);
  EXPECT_EQ(d->TimeLeft, 0.0f);
  EXPECT_EQ(d->FoundWords, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(d->ActiveBoard.has_value());
}

// A first start has no file, so nothing may be logged; a corrupt file, in contrast, has to leave a
// line.
TEST_F(SaveFileTest, MissingFileIsQuietDefaults) {
  wslog::Capture log;
  const auto r = SaveFile::Load(m_path);
  EXPECT_EQ(r.status, SaveFile::LoadStatus::Missing);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveFileTest, UnparsableFileIsMovedAsideNotLost) {
  // The inputs are cut-off JSON, an empty file, valid JSON that is not an object, and bytes that
  // are no JSON at all.
  const std::vector<std::string> bad = {"{\"Gold\":12,", "", "[1,2]", "\x01\x02garbage"};
  for (const auto& text : bad) {
    SCOPED_TRACE(text);
    WriteRaw(text);
    wslog::Capture log;
    const auto r = SaveFile::Load(m_path);
    EXPECT_EQ(r.status, SaveFile::LoadStatus::Corrupt);
    EXPECT_FALSE(fs::exists(m_path));
    ASSERT_FALSE(r.movedTo.empty());
    std::ifstream moved(r.movedTo, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(moved), {}), text);
    EXPECT_TRUE(log.Contains("[WordSearchController]"));
    // Removes the moved copy so that the next round starts with an empty folder.
    fs::remove(r.movedTo);
  }
}

TEST_F(SaveFileTest, BoardThatDoesNotHoldTogetherIsDropped) {
  struct Case {
    const char* name;
    const char* board;
  };
  // Each board breaks one rule. For the placement, "abc" going right from 0-0 needs columns 0 to
  // 2, but the board has only 0 and 1.
  const std::vector<Case> cases = {
      {"rows missing", R"({"rowSize":2,"columnSize":1,"boardCharacters":[[97]]})"},
      {"row too short", R"({"rowSize":1,"columnSize":2,"boardCharacters":[[97]]})"},
      {"not a character code", R"({"rowSize":1,"columnSize":1,"boardCharacters":[["a"]]})"},
      {"placement off the board",
       R"({"rowSize":1,"columnSize":2,"boardCharacters":[[97,98]],"wordPlacements":[{"word":"abc","startingPosition":"0-0","verticalDirection":0,"horizontalDirection":1}]})"},
      {"bad position",
       R"({"rowSize":1,"columnSize":2,"boardCharacters":[[97,98]],"wordPlacements":[{"word":"ab","startingPosition":"x","verticalDirection":0,"horizontalDirection":1}]})"},
      {"size zero", R"({"rowSize":0,"columnSize":0,"boardCharacters":[]})"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    std::string error;
    // Parse can return data and fill in the error at the same time, so an error text alone does
    // not mean the save was rejected.
    const auto d = SaveFile::Parse(std::string(R"({"Gold":5,"ActiveBoard":)") + tc.board + "}", &error);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->Gold, 5);  // the rest of the save survives
    EXPECT_FALSE(d->ActiveBoard.has_value());
    EXPECT_FALSE(error.empty());
  }
}

// The second write must replace the first file, not fail because it exists. Folders are not
// created on the way: a path below a missing folder returns false with an error text.
TEST_F(SaveFileTest, AtomicWriteReplacesAndFailsCleanly) {
  ASSERT_TRUE(SaveFile::WriteAtomically(m_path, "first"));
  ASSERT_TRUE(SaveFile::WriteAtomically(m_path, "second"));
  std::ifstream in(m_path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "second");
  std::string error;
  EXPECT_FALSE(SaveFile::WriteAtomically((m_dir / "no" / "such" / "dir.json").string(), "x", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace game
