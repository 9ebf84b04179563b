// boardgen as a program: every printed board passes the independent board
// checks, a seed reproduces a run, failures and bad arguments give the
// documented output and exit codes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/TextUtil.h"
#include "tests/game/BoardChecks.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestPaths.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Outcome of one run of the program. The exit code stays -1 when the process does not start or
// yields no code, a value that none of the tests expects.
struct RunResult {
  int exitCode = -1;
  std::vector<std::string> lines;
  std::string stderrText;
};

// Gives each test a scratch directory of its own for input files and for the program's stderr, and
// runs boardgen as a child process from there.
class BoardgenTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes that run at the same time out of each
    // other's directories.
    m_dir = fs::temp_directory_path() / ("ws_boardgen_" + std::to_string(::getpid()) + "_" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a directory left behind by an aborted run may already have this
    // name.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  std::string File(const std::string& name, const std::string& text) {
    const std::string path = (m_dir / name).string();
    // The stream is a temporary that is destroyed at the end of the statement. The text is
    // therefore flushed and the file closed before the path is handed to the program.
    std::ofstream(path) << text;
    return path;
  }

  // Starts the program, collects its stdout line by line until ReadLine yields nothing, waits for
  // the exit and then picks up stderr. The tests can so look at output, messages and exit code
  // separately.
  RunResult Boardgen(const std::vector<std::string>& args) {
    RunResult run;
    wstest::ChildProcess process;
    wstest::ChildProcess::Options options;
    options.program = wstest::ProgramPath("boardgen");
    options.args = args;
    // Stderr goes to a file so that messages cannot mix with the JSON lines, and the test has just
    // one stream to read while the program runs.
    options.stderrFile = (m_dir / "stderr.txt").string();
    std::string error;
    EXPECT_TRUE(process.Start(options, error)) << error;
    while (auto line = process.ReadLine(std::chrono::seconds(60))) run.lines.push_back(*line);
    run.exitCode = process.Wait(std::chrono::seconds(60)).value_or(-1);
    // Read after the wait, when the program has finished writing its messages.
    std::ifstream err(options.stderrFile);
    run.stderrText.assign(std::istreambuf_iterator<char>(err), {});
    return run;
  }

  fs::path m_dir;
};

// Reads the filter list that is also passed to the program, so that the boards are checked against
// the file itself and not against what the program made of it.
std::vector<std::string> ReadFilterWords() {
  std::vector<std::string> out;
  std::ifstream in(wstest::SourceDir() + "/resources/Words/filter.txt");
  std::string line;
  while (std::getline(in, line)) {
    // Cleaning comes first, so the tests for a blank line and for a leading # see the cleaned
    // text.
    line = TextUtil::CleanLine(line);
    if (!line.empty() && line[0] != '#') out.push_back(line);
  }
  return out;
}

// Rebuilds a Board from one line of output so that the shared board checks can run on it. A
// missing key or a wrong type throws, which gtest reports as a failure of the test.
Board FromJson(const nlohmann::json& j) {
  Board b;
  b.rowSize = j.at("rowSize").get<int>();
  b.columnSize = j.at("columnSize").get<int>();
  b.usedWords = j.at("usedWords").get<std::vector<std::string>>();
  for (const auto& row : j.at("boardCharacters")) {
    std::vector<char16_t> r;
    // Cells are printed as character numbers, not as strings, so each is read as an int and
    // narrowed to one UTF-16 unit.
    for (const auto& c : row) r.push_back(static_cast<char16_t>(c.get<int>()));
    b.boardCharacters.push_back(r);
  }
  for (const auto& p : j.at("wordPlacements")) {
    const std::string pos = p.at("startingPosition").get<std::string>();
    // The start is written as row, dash, column. For "3-11" the dash is at index 1, so the parts
    // are "3" and "11" and the result is Position(3, 11).
    const auto dash = pos.find('-');
    b.wordPlacements.push_back(
        WordPlacement{p.at("word").get<std::string>(),
                      Position(std::stoi(pos.substr(0, dash)), std::stoi(pos.substr(dash + 1))),
                      p.at("verticalDirection").get<int>(), p.at("horizontalDirection").get<int>()});
  }
  return b;
}

TEST_F(BoardgenTest, EveryBoardPassesTheChecks) {
  const std::string words =
      File("words.txt",
           "elephant\ngiraffe\nkangaroo\nsea lion\ncat\ndog\nzebra\nlion\ntiger\nmonkey\nparrot\n"
           "hamster\npolar bear\ntoad\n");
  const std::string filterPath = wstest::SourceDir() + "/resources/Words/filter.txt";
  const auto filter = ReadFilterWords();
  // Rows and columns differ on purpose: on a square board, swapped sizes would go unnoticed. The
  // limit of 300 ms applies because the search may use its full time when some words do not fit.
  const RunResult run = Boardgen({"--rows", "10", "--cols", "12", "--words", words, "--filter", filterPath,
                                  "--count", "25", "--seed", "5", "--timeout-ms", "300"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.lines.size(), 25u);
  for (const auto& line : run.lines) {
    SCOPED_TRACE(line);
    // With exceptions switched off, bad JSON gives a discarded value. It is not an object, so the
    // next check fails with the line in its trace.
    const auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(j.is_object());
    EXPECT_TRUE(j.at("ms").is_number());
    EXPECT_GE(j.at("attempts").get<int>(), 1);
    const Board b = FromJson(j);
    EXPECT_EQ(b.rowSize, 10);
    EXPECT_EQ(b.columnSize, 12);
    // No --fill is passed, so the cells outside the words must come from the default alphabet a to
    // z.
    EXPECT_EQ(boardchecks::Check(b, filter, "abcdefghijklmnopqrstuvwxyz"), std::vector<std::string>{});
    // A set drops duplicates, so equal sizes mean that no word is listed twice on a board.
    EXPECT_EQ(std::set<std::string>(b.usedWords.begin(), b.usedWords.end()).size(), b.usedWords.size());
  }
}

TEST_F(BoardgenTest, ASeedReproducesTheRun) {
  const std::string words = File("words.txt", "alpha\nbravo\ncharlie\ndelta\necho\n");
  // Runs the program anew on each call and returns its boards in a comparable form.
  auto boards = [&] {
    const RunResult run =
        Boardgen({"--rows", "8", "--cols", "8", "--words", words, "--count", "3", "--seed", "42"});
    std::vector<nlohmann::json> out;
    for (const auto& l : run.lines) {
      auto j = nlohmann::json::parse(l);
      // The time taken differs from run to run and would spoil the comparison. The number of
      // attempts stays in, so it has to repeat as well.
      j.erase("ms");
      out.push_back(j);
    }
    return out;
  };
  const auto first = boards();
  EXPECT_EQ(first.size(), 3u);
  EXPECT_EQ(first, boards());
  EXPECT_NE(first[0], first[1]);  // board i uses seed + i
}

TEST_F(BoardgenTest, FailedFillPrintsAnErrorPerBoardAndExitsWithOne) {
  const std::string words = File("words.txt", "aaaa\n");
  // Neither fill letter is allowed, and "aaaa" is both too long for 3 x 3 and made of a filtered
  // letter. All nine cells are left to a fill that cannot succeed.
  const std::string filter = File("filter.txt", "a\nb\n");
  const RunResult run = Boardgen({"--rows", "3", "--cols", "3", "--words", words, "--filter", filter,
                                  "--fill", "ab", "--count", "2", "--seed", "1", "--timeout-ms", "0"});
  EXPECT_EQ(run.exitCode, 1);
  // The first failure does not end the run: both requested boards get their line, and the exit
  // code tells of the failure.
  ASSERT_EQ(run.lines.size(), 2u);
  for (const auto& line : run.lines) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(j.is_object()) << line;
    // The error is the sole key, so a reader of the output can tell a failed line from a board by
    // its keys.
    EXPECT_EQ(j.size(), 1u);
    EXPECT_TRUE(j.at("error").is_string());
  }
}

TEST_F(BoardgenTest, BadArgumentsExitWithTwo) {
  // A readable words file, so that in the cases that pass it the argument under test is the one
  // thing wrong.
  const std::string words = File("words.txt", "cat\n");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // "5x" must be refused and not read as 5. The lower bounds differ: a count of 0 is an error,
  // while a time limit of 0 is legal and used in the test above, so -1 stands for the bad limit.
  // --seed comes last, with no value after it.
  const std::vector<Case> cases = {
      {{"--cols", "5", "--words", words}, "--rows and --cols are required"},
      {{"--rows", "0", "--cols", "5", "--words", words}, "--rows must be"},
      {{"--rows", "5x", "--cols", "5", "--words", words}, "--rows must be"},
      {{"--rows", "5", "--cols", "5"}, "--words is required"},
      {{"--rows", "5", "--cols", "5", "--words", words, "--count", "0"}, "--count must be"},
      {{"--rows", "5", "--cols", "5", "--words", words, "--timeout-ms", "-1"}, "--timeout-ms must be"},
      {{"--rows", "5", "--cols", "5", "--words", words, "--seed"}, "missing value for --seed"},
      {{"--rows", "5", "--cols", "5", "--words", words, "--colour"}, "unknown option: --colour"},
      {{"--rows", "5", "--cols", "5", "--words", (fs::temp_directory_path() / "no-such-words.txt").string()},
       "cannot read the words file"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(testing::PrintToString(tc.args));
    const RunResult run = Boardgen(tc.args);
    EXPECT_EQ(run.exitCode, 2);
    // Nothing may reach stdout, because the arguments are judged before any board is printed.
    EXPECT_TRUE(run.lines.empty());
    EXPECT_NE(run.stderrText.find(tc.message), std::string::npos) << run.stderrText;
  }
}

}  // namespace
}  // namespace game
