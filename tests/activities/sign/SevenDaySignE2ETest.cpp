// End to end, both programs real, on the server's test clock: the player
// signs the seven-day round on one server day, comes back the next day and
// signs the second day, then misses a day and finds the round started
// again. Each time the red-packet panel's sign marker follows the day.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/EconomyServerProcess.h"
#include "tests/support/GameDriver.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

namespace {

using nlohmann::json;

constexpr const char* kFace = "GameScene/Screens/Home/ButtonRedPacket/Panel";
constexpr long long kDay = 86400;

class SevenDaySignE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(wstest::SourceDir() + "/etc/economy-server.dev.json");
    json config = json::parse(in);
    m_token = config.value("adminToken", "");
    config["testServer"] = true;
    config["dayUtcOffsetMinutes"] = 0;
    config["limitedCond"]["advTriggerRate"] = 0.0;
    config["limitedCond"]["advInterstitialRate"] = 0.0;
    const std::string serverConfig = m_dir / "economy.json";
    std::ofstream(serverConfig) << config.dump();
    std::string error;
    ASSERT_TRUE(m_server.Start(m_dir.Path().string(), error, serverConfig)) << error;
    // 08:00 of the next server day: no midnight inside a session.
    const json clock = m_server.Admin("GET", "/admin/clock", m_token);
    ASSERT_EQ(clock.value("httpStatus", 0), 200) << clock.dump();
    m_shift = kDay - clock.value("now", 0LL) % kDay + 8 * 3600;
    ASSERT_TRUE(m_server.ShiftClock(m_shift, m_token, error)) << error;

    std::ifstream cin(wstest::SourceDir() + "/etc/client.dev.json");
    json client = json::parse(cin);
    client["game"] = {{"seed", 5}};
    client["ads"]["standin"]["outcome"] = "complete";
    m_clientConfig = m_dir / "client.json";
    std::ofstream(m_clientConfig) << client.dump();
  }

  // One session of the same player: start, log in, run `play` (when given),
  // sign the day's round from the red-packet panel, and return the round's signed days.
  std::vector<bool> SignToday(const std::string& name, const std::function<void(wstest::GameDriver&)>& play = {}) {
    wstest::GameProcess game;
    EXPECT_TRUE(game.Start({"--config", m_clientConfig, "--server-list", m_server.ServerListUrl(), "--fixed-step-ms",
                            "50", "--data-dir", m_data.Path().string()}))
        << game.Error();
    wstest::GameDriver h(game, m_dir / name);
    std::string error;
    if (!h.LogIn(error)) {
      ADD_FAILURE() << error;
      return {};
    }
    if (play) play(h);
    const json before = h.State()["sign"];
    EXPECT_FALSE(before.value("signedToday", true)) << before.dump();
    EXPECT_FALSE(before.value("signMarker", true)) << "not signed yet today";
    if (!h.Click(std::string(kFace) + "/Entries/btnSign", error, 20)) {
      ADD_FAILURE() << error;
      return {};
    }
    EXPECT_TRUE(h.Until([&] { return h.State()["sign"].value("rewardViewOpen", false); }, 40));
    if (!h.Click(h.PathOf("DaySignRewardGetShowView") + "/Card/btnGet", error, 60)) {
      ADD_FAILURE() << error;
      return {};
    }
    EXPECT_TRUE(h.Until([&] { return h.State()["sign"].contains("roundDays"); }, 40));
    h.Frames(50);
    const json after = h.State()["sign"];
    EXPECT_TRUE(after.value("signedToday", false)) << after.dump();
    EXPECT_TRUE(after.value("signMarker", false)) << "the marker follows the signed day";
    std::vector<bool> days;
    for (const json& d : after.value("roundDays", json::array())) days.push_back(d.get<bool>());
    EXPECT_EQ(game.Quit(), 0);
    return days;
  }
  static json CashTask(wstest::GameDriver& h, int signId) {
    for (const json& t : h.State()["sign"].value("cashTasks", json::array()))
      if (t.value("signId", 0) == signId) return t;
    return json::object();
  }
  static int SlotStatus(wstest::GameDriver& h, int signId) {
    for (const json& s : h.State()["sign"].value("slots", json::array()))
      if (s.value("signId", 0) == signId) return s.value("status", -1);
    return -1;
  }
  void NextDays(int days, long long seconds = 0) {
    m_shift += days * kDay + seconds;
    std::string error;
    ASSERT_TRUE(m_server.ShiftClock(m_shift, m_token, error)) << error;
  }

  wstest::TempDir m_dir{"ws-seven-day-e2e"};
  wstest::TempDir m_data{"ws-seven-day-player"};
  wstest::EconomyServerProcess m_server;
  std::string m_token;
  std::string m_clientConfig;
  long long m_shift = 0;
};

TEST_F(SevenDaySignE2ETest, ConsecutiveDaysFillTheRoundAndAMissedDayStartsItAgain) {
  const std::vector<bool> first = {true, false, false, false, false, false, false};
  const std::vector<bool> second = {true, true, false, false, false, false, false};
  EXPECT_EQ(SignToday("day1"), first);
  NextDays(1);
  EXPECT_EQ(SignToday("day2"), second);
  NextDays(2);  // a day missed
  EXPECT_EQ(SignToday("day4"), first);
}

// Day 3 at 14:00 after a missed day, one session: the cash hub, opened
// from the panel, lists the timed rows; the morning's missed slot is made up
// after a video and its points shown in the gain view; the player closes
// both and signs the round, which starts again from its first day.
TEST_F(SevenDaySignE2ETest, AMissedSlotIsMadeUpByVideoInTheCashHub) {
  const std::vector<bool> first = {true, false, false, false, false, false, false};
  EXPECT_EQ(SignToday("day1"), first);
  NextDays(2, 6 * 3600);
  EXPECT_EQ(SignToday("day3",
                      [](wstest::GameDriver& h) {
                        std::string error;
                        ASSERT_TRUE(h.Click(std::string(kFace) + "/HubSlot/btnHub", error, 20)) << error;
                        ASSERT_TRUE(h.Until([&] { return SlotStatus(h, 1) == 2 && !h.PathOf("UISignItem1").empty(); }, 60))
                            << h.State()["sign"].dump();
                        EXPECT_EQ(SlotStatus(h, 2), 1) << "the afternoon slot is open";
                        ASSERT_TRUE(h.Click(h.PathOf("UISignItem1") + "/ReSignObj", error, 20)) << error;
                        EXPECT_TRUE(h.Until([&] { return SlotStatus(h, 1) == 4; }, 200)) << h.LogTail();
                        // The make-up's points come with the gain view over the hub: the
                        // player takes it, then is back in the hub.
                        ASSERT_TRUE(h.Until([&] { return h.State()["redpacket"].value("levelViewOpen", false); }, 40));
                        EXPECT_NE(h.TreeText("UILevelUpRedView").find("300"), std::string::npos)
                            << h.TreeText("UILevelUpRedView");
                        ASSERT_TRUE(h.Click(h.PathOf("UILevelUpRedView") + "/Panel/btnSure", error, 20)) << error;
                        ASSERT_TRUE(h.Click(h.PathOf("UIShopMainView") + "/Panel/Close", error, 20)) << error;
                      }),
            first);
}

// Two consecutive server days: the cash sign-in view, opened from the timed
// list in the cash hub, signs the first task at once on the first day and
// after a video on the next; its row shows the days and today's sign, and
// the tasks behind it stay locked.
TEST_F(SevenDaySignE2ETest, TheCashSignInTaskAdvancesOnConsecutiveDays) {
  for (int day = 1; day <= 2; ++day) {
    SCOPED_TRACE(day);
    if (day > 1) NextDays(1);
    wstest::GameProcess game;
    ASSERT_TRUE(game.Start({"--config", m_clientConfig, "--server-list", m_server.ServerListUrl(), "--fixed-step-ms",
                            "50", "--data-dir", m_data.Path().string()}))
        << game.Error();
    wstest::GameDriver h(game, m_dir / ("cash-day" + std::to_string(day)));
    std::string error;
    ASSERT_TRUE(h.LogIn(error)) << error;
    ASSERT_TRUE(h.Click(std::string(kFace) + "/HubSlot/btnHub", error, 20)) << error;
    ASSERT_TRUE(h.Until([&] { return !h.PathOf("UISignItem1").empty(); }, 60)) << h.LogTail();
    if (day == 1) {
      EXPECT_TRUE(h.Screenshot("cash-hub-sign-slots.png"));
    }
    ASSERT_TRUE(h.Click(h.PathOf("UISignView") + "/btnCashSign", error, 20)) << error;
    ASSERT_TRUE(h.Until([&] {
      return h.State()["sign"].value("cashViewOpen", false) && CashTask(h, 60100).value("finishSignCount", -1) == day - 1 &&
             h.ActiveAt(h.PathOf("CashSignItem0") + "/btnSign");
    }, 60)) << h.State()["sign"].dump();
    const std::string row = h.PathOf("CashSignItem0");
    EXPECT_EQ(h.TextAt(row + "/labProgress"), std::to_string(day - 1) + "/3 days");
    EXPECT_EQ(h.ActiveAt(row + "/btnSign/VideoMark"), day > 1) << "only the very first sign-in needs no video";
    ASSERT_TRUE(h.Click(row + "/btnSign", error, 20)) << error;
    EXPECT_TRUE(h.Until([&] { return CashTask(h, 60100).value("finishSignCount", -1) == day; }, 100)) << h.LogTail();
    h.Frames(8);
    EXPECT_EQ(h.TextAt(row + "/labProgress"), std::to_string(day) + "/3 days");
    EXPECT_FALSE(h.ActiveAt(row + "/btnSign")) << "one cash sign-in a day";
    EXPECT_EQ(h.TextAt(row + "/labState"), "Signed today");
    EXPECT_TRUE(h.State()["sign"].value("cashSignedToday", false));
    EXPECT_EQ(CashTask(h, 60102).value("status", -1), 0) << "locked behind the first task";
    EXPECT_EQ(h.TextAt(h.PathOf("CashSignItem1") + "/labState"), "Complete the 1.00 USD cash sign-in first");
    if (day == 2) {
      h.Frames(80);  // the tip has gone
      EXPECT_TRUE(h.Screenshot("cash-sign.png"));
    }
    EXPECT_EQ(game.Quit(), 0);
  }
}

}  // namespace
