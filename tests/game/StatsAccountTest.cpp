// The account side of the statistics against a scripted server: this
// installation's id, what it sends, the others' figures kept for offline
// starts, sends queued behind one in flight, failures that keep what was
// known, and two installations' figures combined.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/stats/IStatsServer.h"
#include "game/stats/StatsAccount.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Holds every post until the test answers it.
class ScriptedServer final : public IStatsServer {
 public:
  struct Sent {
    std::string endpoint;
    Fields fields;
    Done done;
    // Returns the first field with this key. A field that was not sent and one sent empty look the
    // same to the caller.
    [[nodiscard]] std::string Field(const std::string& key) const {
      for (const auto& [k, v] : fields)
        if (k == key) return v;
      return "";
    }
  };
  // Set to false by a test to play an installation that is offline.
  bool ready = true;
  std::vector<Sent> sent;

  bool Ready() const override { return ready; }
  // Only stores the callback and never calls it, so the request stays in flight until the test
  // calls done with a reply or an error. This is what lets a test look at the account while it is
  // busy.
  void Post(const std::string& endpoint, const Fields& fields, Done done) override {
    sent.push_back({endpoint, fields, std::move(done)});
  }
};

// Each board brings one found word and takes the same time, so Played(3, 40.0) is three boards,
// three words and a best and average time of 40 s.
PlayerStats Played(int boards, double seconds) {
  PlayerStats s;
  for (int i = 0; i < boards; ++i) {
    s.AddBoardCompleted("Animals", "Easy", seconds);
    s.AddWordFound();
  }
  return s;
}

// The figures are parsed again before they go in, so that "others" is a nested object and not a
// string holding JSON.
std::string Reply(const PlayerStats& others) {
  return Json{{"result", "success"}, {"others", Json::parse(others.ToJson())}}.dump();
}

// The path is built from dir, so dir must stay declared before it. Both outlive the accounts a
// test makes, and a second StatsAccount on the same path therefore stands for a restart.
class StatsAccountTest : public ::testing::Test {
 protected:
  wstest::TempDir dir{"ws-stats-account"};
  std::string path = dir / "statistics-account.json";
  ScriptedServer server;
};

TEST_F(StatsAccountTest, TheOthersFiguresAndTheInstallationsIdOutliveARestart) {
  std::string source;
  {
    StatsAccount account(path, &server);
    source = account.Source();
    // Searching backwards from position 0 can match only at the very start, so this tests for the
    // prefix.
    EXPECT_EQ(source.rfind("inst-", 0), 0u) << source;
    // Nothing recorded yet: only ask.
    account.Sync(PlayerStats{});
    ASSERT_EQ(server.sent.size(), 1u);
    EXPECT_EQ(server.sent[0].endpoint, "getstats.php");
    EXPECT_EQ(server.sent[0].Field("source"), source);
    EXPECT_EQ(server.sent[0].Field("stats"), "");
    EXPECT_FALSE(account.Known());
    server.sent[0].done(Reply(Played(3, 40.0)), "");
    EXPECT_TRUE(account.Known());
  }
  // The server goes offline before the second account exists, so the id and figures it shows must
  // come from the file.
  server.ready = false;
  StatsAccount again(path, &server);
  EXPECT_EQ(again.Source(), source);
  EXPECT_TRUE(again.Known());
  EXPECT_EQ(again.Others(), Played(3, 40.0));
  // Offline: nothing is sent, the failure is kept, the figures stay.
  again.Sync(Played(1, 10.0));
  EXPECT_EQ(server.sent.size(), 1u);
  EXPECT_FALSE(again.Failure().empty());
  EXPECT_EQ(again.Others(), Played(3, 40.0));
}

TEST_F(StatsAccountTest, ASendBehindOneInFlightGoesOnceWithTheLatestFigures) {
  StatsAccount account(path, &server);
  int changed = 0;
  account.Sync(Played(1, 50.0), [&] { ++changed; });
  // The first post is still unanswered, so these two calls send nothing. The later one replaces
  // the earlier: figures for three boards go out next, and those for two are never sent.
  account.Sync(Played(2, 50.0));
  account.Sync(Played(3, 50.0));
  ASSERT_EQ(server.sent.size(), 1u);
  EXPECT_TRUE(account.Busy());
  EXPECT_EQ(server.sent[0].endpoint, "savestats.php");
  std::string error;
  EXPECT_EQ(PlayerStats::FromJson(server.sent[0].Field("stats"), error), Played(1, 50.0)) << error;
  server.sent[0].done(Reply(PlayerStats{}), "");
  ASSERT_EQ(server.sent.size(), 2u);
  EXPECT_EQ(PlayerStats::FromJson(server.sent[1].Field("stats"), error), Played(3, 50.0)) << error;
  server.sent[1].done(Reply(Played(5, 20.0)), "");
  EXPECT_EQ(server.sent.size(), 2u);
  EXPECT_FALSE(account.Busy());
  // Only the first Sync passed a callback, yet the count reaches 2 after two answers, so the
  // callback also serves the queued send.
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(account.Others(), Played(5, 20.0));
}

TEST_F(StatsAccountTest, FailedAndMalformedAnswersKeepWhatWasKnown) {
  StatsAccount account(path, &server);
  account.Sync(Played(1, 30.0));
  // This good answer sets the figures that each failed answer below must leave as they are.
  server.sent.back().done(Reply(Played(2, 30.0)), "");
  struct Case {
    const char* name;
    std::optional<std::string> reply;
  };
  const std::vector<Case> cases = {
      {"no answer", std::nullopt},
      {"not JSON", std::string("<html>")},
      {"no others", std::string(R"({"result":"success"})")},
      {"others malformed", std::string(R"({"result":"success","others":{"version":1,"wordsFound":-1}})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one account, so each failure must also end the request. If the account
    // stayed busy, this call would be queued and sent.back() would still be the post already
    // answered.
    account.Sync(Played(1, 30.0));
    server.sent.back().done(c.reply, c.reply ? "" : "no answer");
    EXPECT_FALSE(account.Failure().empty());
    EXPECT_FALSE(account.Busy());
    EXPECT_EQ(account.Others(), Played(2, 30.0));
  }
}

TEST_F(StatsAccountTest, AnUnreadableFileIsSetAsideAndANewIdMade) {
  std::ofstream(path) << "{not json";
  StatsAccount account(path, &server);
  EXPECT_TRUE(std::filesystem::exists(path + ".bad"));
  EXPECT_FALSE(account.Known());
  // The same id from a second account shows that the replacement was written to the file and is
  // not made anew at each start.
  StatsAccount again(path, &server);
  EXPECT_EQ(again.Source(), account.Source());
}

TEST_F(StatsAccountTest, TheIdTheStatisticsFileKeepsWinsSoALostAccountFileCountsNothingTwice) {
  std::string first;
  {
    StatsAccount account(path, &server);
    first = account.Source();
    account.Sync(Played(1, 30.0));
    server.sent.back().done(Reply(Played(2, 30.0)), "");
  }
  // The account file is lost; the statistics file still names the id.
  std::filesystem::remove(path);
  {
    // The third argument is the id kept by the statistics file. It brings back the identity, but
    // the others' figures were in the removed file, so Known is false until the server answers.
    StatsAccount account(path, &server, first);
    EXPECT_EQ(account.Source(), first);
    EXPECT_FALSE(account.Known());
  }
  // The files disagree: the statistics' id holds, and the others are asked again.
  StatsAccount account(path, &server, "inst-from-statistics-file");
  EXPECT_EQ(account.Source(), "inst-from-statistics-file");
  EXPECT_FALSE(account.Known());
  // The id that won above was stored in the account file, and the account falls back on it when
  // the one passed in is refused.
  StatsAccount again(path, &server, "not valid!");
  EXPECT_EQ(again.Source(), "inst-from-statistics-file") << "an invalid id in the statistics file is ignored";
}

TEST(PlayerStatsCombinedTest, CountsAndTimesAddUpAndTheBetterBestTimeWins) {
  PlayerStats a, b;
  a.AddBoardCompleted("Animals", "Easy", 60.0);
  a.AddBoardCompleted("Food", "Hard", 300.0);
  a.AddWordFound();
  a.AddHintUsed();
  b.AddBoardCompleted("Animals", "Easy", 45.0);
  b.AddBoardCompleted("Animals", "Easy", 75.0);
  b.AddWordFound();
  b.AddWordFound();
  // Both orders are tried, because the result must not depend on which side is this installation.
  for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
    const PlayerStats c = PlayerStats::Combined(x, y);
    EXPECT_EQ(c.BoardsCompleted(), 4);
    EXPECT_EQ(c.WordsFound(), 3);
    EXPECT_EQ(c.HintsUsed(), 1);
    EXPECT_EQ((c.Boards().at({"Animals", "Easy"})), 3);
    const auto& easy = c.TimesByDifficulty().at("Easy");
    EXPECT_EQ(easy.boards, 3);
    EXPECT_DOUBLE_EQ(easy.bestSeconds, 45.0);
    // The average comes from the summed times, (60 + 45 + 75) / 3 = 60. Averaging the two sides'
    // averages, both 60 here, would give the same number.
    EXPECT_DOUBLE_EQ(easy.AverageSeconds(), 60.0);
    EXPECT_DOUBLE_EQ(c.TimesByDifficulty().at("Hard").bestSeconds, 300.0);
  }
  // Nothing played on one side changes nothing.
  EXPECT_EQ(PlayerStats::Combined(a, PlayerStats{}), a);
}

}  // namespace
}  // namespace game
