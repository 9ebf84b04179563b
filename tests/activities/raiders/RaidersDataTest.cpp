/*
 * Checks the raid data: the text helpers on their own, then the request and reply handling against
 * a fake server client. Owned numbers are kept as runs, pairs of a first number and how many
 * follow it, and the tests follow these from the JSON to the stored lists and signals. RaidersData
 * holds its state behind static calls, so the fixture resets it around each test and logs the
 * client in before a request is made.
 */
#include <gtest/gtest.h>

#include "activities/raiders/RaidersData.h"
#include "tests/net/support/FakeClient.h"

namespace {

// The runs go in as raw JSON. The closing brace is the last character, and a test relies on that
// to insert another field before it.
std::string TermReply(const std::string& runs, int taken = 4) {
  return R"({"result":"success","ticket":3,"activityId":5,"displayActivityId":"2","firstCatchTime":)"
         R"("2026-12-23 10:00:01","activityStatus":1,"catchNumberLimit":1000,"prize":50000,"countLimit":10,)"
         R"("allPlayersCatchCount":)" +
         std::to_string(taken) + R"(,"numberList":)" + runs + "}";
}

TEST(RaidersDataText, RunsDemonstrationAndClockNumbers) {
  // The second value counts the numbers after the first, so a run holds one more than it says: {5,
  // 2} is 5, 6, 7 and {100, 0} is 100 alone. That makes 3 + 1 = 4 in total.
  EXPECT_EQ(RaidersData::RunsText({{5, 2}, {100, 0}}), "005 006 007 100");
  EXPECT_EQ(RaidersData::GetTotalCount({{5, 2}, {100, 0}}), 4);
  EXPECT_EQ(RaidersData::RunsText({}), "");
  struct Case {
    const char* first;
    const char* last;
    const char* text;
  };
  // The two clock times are read as numbers and multiplied, and the colour marks the three digits
  // in front of the last three. 100001 x 100530 = 10053100530 splits into 10053, 100 and 530.
  // Short products are filled up with zeros: 7 x 9 = 63 becomes 0, 000 and 063.
  const Case cases[] = {
      {"10:00:01", "10:05:30", "100001x100530 = 10053<color=#ffffff>100</color>530"},
      {"09:00:00", "09:00:00", "90000x90000 = 8100<color=#ffffff>000</color>000"},
      {"00:00:07", "00:00:09", "7x9 = 0<color=#ffffff>000</color>063"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RaidersData::GetRaidersResultDetail(c.first, c.last), c.text) << c.first;
  // The fields are strung together as hhmmss and read as one number, so the leading zero is lost.
  EXPECT_EQ(RaidersData::ChangeRaidersTimeToInteger("09:00:00"), 90000);
  EXPECT_EQ(RaidersData::ChangeRaidersTimeToInteger("23:59:59"), 235959);
  // A malformed time from the server stays within three two-digit fields.
  EXPECT_EQ(RaidersData::ChangeRaidersTimeToInteger("5:00:00:00:00:00:00:00:00:00:00:00:00:00"), 0);
  // Each field counts with two digits at most: 99, 99 and 99.
  EXPECT_EQ(RaidersData::ChangeRaidersTimeToInteger("999:999:999"), 999999);
  EXPECT_EQ(RaidersData::ClockPart("2020-01-31 10:05:30"), "10:05:30");
  // Text without a date in front gives an empty result, not the clock time it holds.
  EXPECT_EQ(RaidersData::ClockPart("10:05"), "");
}

class RaidersDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RaidersData::Reset();
    net.LogIn();
  }
  void TearDown() override { RaidersData::Reset(); }
  wsnet::test::FakeClient net;
};

TEST_F(RaidersDataTest, TermDataKeepsTheRunsInOrderAndAsksForTheSettlement) {
  int wanted = 0;
  engine::ScopedConnection c = RaidersData::SettleWanted.Connect([&](bool) { ++wanted; });
  RaidersData::SendGetTreasureDataRequest();
  auto reply = TermReply(R"([{"number":"5","count":2},{"number":100,"count":0}])");
  // Put in before the closing brace. The flag is text, and capitals have to count as true.
  reply.insert(reply.size() - 1, R"(,"requestSettlePreCatch":"TRUE")");
  ASSERT_TRUE(net.transport.ReplyTo("getcatchdata.php", reply));
  const auto& d = RaidersData::GetRaidersData();
  EXPECT_EQ(d.numberList, (RaidersRuns{{5, 2}, {100, 0}}));
  EXPECT_EQ(d.allPlayersCatchCount, 4);
  EXPECT_EQ(net.client->GetTicketCount(), 3);
  EXPECT_EQ(wanted, 1);
  // No earlier count is subtracted, so this also expects that the login left the indicator alone.
  EXPECT_EQ(net.views.busyHidden, 1);
  // A run without its count drops the whole reply.
  RaidersData::OnTreasureData(TermReply(R"([{"number":7}])", 9));
  // The dropped reply said 9; the 4 of the earlier one has to remain.
  EXPECT_EQ(RaidersData::GetRaidersData().allPlayersCatchCount, 4);
}

TEST_F(RaidersDataTest, ExchangeShowsTheRunJustObtainedOrTheServersRefusal) {
  int first = -1, count = -1;
  std::vector<std::string> refusals;
  engine::ScopedConnection a = RaidersData::Exchanged.Connect([&](int f, int n) { first = f, count = n; });
  engine::ScopedConnection b =
      RaidersData::ExchangeRefused.Connect([&](const std::string& m) { refusals.push_back(m); });
  RaidersData::SendExchangerChatchNumRequest(5);
  EXPECT_NE(net.JsonTo("exchangecatchnumber.php").find(R"("count":5)"), std::string::npos);
  ASSERT_TRUE(net.transport.ReplyTo("exchangecatchnumber.php",
                                    TermReply(R"([{"number":5,"count":2},{"number":42,"count":4}])")));
  // The last run in the list is the one just obtained. Its 42 with 4 more makes the five numbers
  // 42 to 46 that were asked for.
  EXPECT_EQ(first, 42);
  EXPECT_EQ(count, 4);
  struct Case {
    std::string reply;
    bool shown;
  };
  // The status is the same in all three, so it cannot decide. The refusal with code -3 is passed
  // on, the one with -6 is kept quiet in spite of its text, and the one with -5 has no text to
  // show.
  const Case cases[] = {
      {R"({"result":"error","status":-7,"retCode":-3,"retMsg":"Not enough raid coupons."})", true},
      {R"({"result":"error","status":-7,"retCode":-6,"retMsg":"hidden"})", false},
      {R"({"result":"error","status":-7,"retCode":-5,"retMsg":""})", false},
  };
  for (const auto& c : cases) {
    refusals.clear();
    RaidersData::OnExchange(c.reply);
    EXPECT_EQ(refusals.size(), c.shown ? 1u : 0u) << c.reply;
  }
}

TEST_F(RaidersDataTest, SettlementAndHistories) {
  // Written without braces so that the same fields can stand at the top level of a reply or inside
  // a list entry.
  const std::string record =
      R"("activityId":4,"displayActivityId":"1","beginTime":"2026-12-23 09:00:00","endTime":"2026-12-23 10:05:30",)"
      R"("firstCatchTime":"2026-12-23 10:00:01","catchNumber":100,"prize":50000,"playerId":7,"catchCount":2,)"
      R"("nickname":"Ann","headImgUrl":"")";
  RaidersData::SendSetTlepreCatchRequest();
  ASSERT_TRUE(net.transport.ReplyTo(
      "settleprecatch.php", R"({"result":"success","score":51000,"msgId":9,"changeScoreList":[50000],)" +
                                record + R"(,"preNumberList":[{"number":100,"count":1}]})"));
  EXPECT_EQ(RaidersData::GetSettlepreData().catchNumber, 100);
  EXPECT_EQ(RaidersData::GetSettlepreData().preNumberList, (RaidersRuns{{100, 1}}));
  // The balance is the server's score as sent; the 50000 is not added to it again.
  EXPECT_EQ(net.client->GetAP(), 51000);

  RaidersData::SendGetPreCatchRequest();
  EXPECT_NE(net.JsonTo("getprecatch.php").find(R"("isSelf":false)"), std::string::npos);
  ASSERT_TRUE(net.transport.ReplyTo("getprecatch.php", R"({"result":"success"})"));
  EXPECT_TRUE(RaidersData::GetMyHistoryData().empty()) << "no recordList: nothing to show";
  // With a recordList present, even an empty one, the fields at the top level become the single
  // history entry.
  RaidersData::OnPreCatch(R"({"result":"success","recordList":[],)" + record + R"(,"preNumberList":[]})");
  ASSERT_EQ(RaidersData::GetMyHistoryData().size(), 1u);
  // Here the records stand inside the list, and two equal ones are both kept.
  RaidersData::OnCatchWinRecord(R"({"result":"success","recordList":[{)" + record + "},{" + record + "}]}");
  EXPECT_EQ(RaidersData::GetAllPlayerHistoryData().size(), 2u);
}

}  // namespace
