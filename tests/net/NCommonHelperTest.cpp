/*
 * Tests the time helpers: countdown and duration texts, Unix time shown in UTC+8, and parsing of
 * the date forms the server sends. The text functions depend on their arguments alone. The current
 * time comes from a clock set on NCommonHelper, which is shared, so a test that replaces it must
 * put the system clock back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "net/NCommonHelper.h"

namespace wsnet {
namespace {

TEST(NCommonHelperTest, CountdownTexts) {
  struct Case {
    std::int64_t seconds;
    int type;
    std::string text;
  };
  // Hours appear from 3600 seconds on and are not turned into days, so 90061 gives 25:01:01. Type
  // 1 leaves the seconds out: 40000 is 11 h, 6 min and 40 s, shown as 11:06.
  const std::vector<Case> cases = {
      {0, 0, "00:00"},        {59, 0, "00:59"},      {3599, 0, "59:59"}, {3600, 0, "01:00:00"},
      {40000, 1, "11:06"},    {59, 1, "00"},         {600, 1, "10"},     {36000, 0, "10:00:00"},
      {90061, 0, "25:01:01"}, {360000, 1, "100:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(NCommonHelper::ConvertToTime(c.seconds, c.type), c.text);
  }
  EXPECT_EQ(NCommonHelper::ConvertToTimeEx(90061), "25:01:01");
  EXPECT_EQ(NCommonHelper::ConvertToTimeEx(5), "00:00:05");
}

TEST(NCommonHelperTest, DurationTexts) {
  struct Case {
    std::int64_t seconds;
    int type;
    std::string text;
  };
  // Units start at the largest one that is not zero, and the smaller ones follow even when they
  // are zero. Type 1 drops the seconds only from one hour up: 61 keeps them, 3661 becomes 1h1min.
  const std::vector<Case> cases = {
      {90061, 0, "1d1h1min1s"}, {90061, 1, "1d1h1min"}, {61, 1, "1min1s"},
      {61, 0, "1min1s"},        {3600, 0, "1h0min0s"},  {3661, 1, "1h1min"},
      {59, 1, "59s"},           {0, 0, "0s"},           {86400, 1, "1d0h0min"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(NCommonHelper::ParseTimeSeconds(c.seconds, c.type), c.text);
  }
}

TEST(NCommonHelperTest, UnixTimeReadsAsUtcPlus8WhateverTheDeviceZone) {
  std::int64_t now = 0;
  for (int offset : {0, 8 * 3600, -5 * 3600, 5 * 3600 + 1800}) {
    SCOPED_TRACE(offset);
    NCommonHelper::SetClock(DeviceClock::Fixed(&now, offset));
    EXPECT_EQ(NCommonHelper::GetLocalTime(0, false).Format(), "1970-01-01 08:00:00");
    // 1766448000 is midnight UTC on 2025-12-23, so the result reads 08:00 for every device offset.
    // The next line passes milliseconds, and the extra 123 are cut off.
    EXPECT_EQ(NCommonHelper::GetLocalTime(1766448000, false).Format(), "2025-12-23 08:00:00");
    EXPECT_EQ(NCommonHelper::GetLocalTime(1766448000123, true).Format(), "2025-12-23 08:00:00");
  }
  // The clock holds a pointer to this variable, so the assignment moves it without another
  // SetClock.
  now = 1766448000000;
  EXPECT_EQ(NCommonHelper::UtcNowToString(NCommonHelper::GetUtcTime()), "12/23/2025 00:00:00");
  // The fixed clock points at a local variable, so it must be replaced before this test returns.
  NCommonHelper::SetClock(DeviceClock::System());
}

TEST(NDateTimeTest, ParsesTheServerForms) {
  struct Case {
    std::string text;
    std::optional<std::string> formatted;
  };
  // A date without a time means midnight, and missing seconds mean 0. The day is checked against
  // the real calendar, so 29 February passes in 2024 and fails in 2026. Mixed separators, hour 24
  // and trailing characters are refused.
  const std::vector<Case> cases = {
      {"2026-12-23 09:05:07", "2026-12-23 09:05:07"},
      {"2026/1/2 3:04:05", "2026-01-02 03:04:05"},
      {"2026-12-23T09:05", "2026-12-23 09:05:00"},
      {"2026-12-23", "2026-12-23 00:00:00"},
      {"12/23/2026 09:05:07", "2026-12-23 09:05:07"},
      {" 2026-12-23 09:05:07 ", "2026-12-23 09:05:07"},
      {"2024-02-29 00:00:00", "2024-02-29 00:00:00"},
      {"2026-02-29 00:00:00", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-12-23 24:00:00", std::nullopt},
      {"2026-12-23 09:05:07x", std::nullopt},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
      {"2026-12/23", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = NDateTime::Parse(c.text);
    EXPECT_EQ(parsed ? std::optional<std::string>(parsed->Format()) : std::nullopt, c.formatted);
  }
  const auto t = *NDateTime::Parse("2026-12-23 09:05:07");
  EXPECT_EQ(NDateTime::FromSeconds(t.ToSeconds()), t);
}

}  // namespace
}  // namespace wsnet
