/*
 * Checks how a clock with a fixed offset in minutes turns Unix seconds into local text, seconds of
 * the day and day numbers, with the current time supplied by a function.
 */
#include <gtest/gtest.h>

#include "server/economy/ServerClock.h"

namespace wsserver {
namespace {

TEST(ServerClockTest, FormatsAndCountsDaysInTheServersZone) {
  struct Case {
    int offsetMinutes;
    std::int64_t unix;
    const char* text;
    std::int64_t secondOfDay;
  };
  const Case cases[] = {
      {0, 0, "1970-01-01 00:00:00", 0},
      {480, 0, "1970-01-01 08:00:00", 8 * 3600},
      {480, 57599, "1970-01-01 23:59:59", 86399},  // the last second of the UTC+8 day
      {480, 57600, "1970-01-02 00:00:00", 0},
      {-300, 0, "1969-12-31 19:00:00", 19 * 3600},
      {0, 951782400, "2000-02-29 00:00:00", 0},  // leap day
      {480, 1797984000, "2026-12-23 08:00:00", 8 * 3600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ServerClock clock(c.offsetMinutes, [&] { return c.unix; });
    EXPECT_EQ(clock.Format(clock.Now()), c.text);
    EXPECT_EQ(clock.SecondOfDay(c.unix), c.secondOfDay);
  }
  ServerClock utc8(480);
  // Local midnight at UTC+8 is 86400 - 480 * 60 = 57600, so the day number steps there although
  // the UTC day has not changed.
  EXPECT_EQ(utc8.Day(57599) + 1, utc8.Day(57600));
  EXPECT_EQ(utc8.Day(0), utc8.Day(57599));
}

}  // namespace
}  // namespace wsserver
