/*
 * Checks the clock text over a table of seconds: 754 is 12 * 60 + 34 and reads 12:34, while a
 * negative time reads 0:00.
 */
#include <gtest/gtest.h>

#include "game/screens/ClockText.h"

namespace game {
namespace {

TEST(ClockTextTest, PadsSecondsAndCountsMinutes) {
  struct Case {
    int seconds;
    const char* text;
  };
  const Case cases[] = {
      {0, "0:00"},  {9, "0:09"},    {10, "0:10"},   {59, "0:59"}, {60, "1:00"},
      {65, "1:05"}, {600, "10:00"}, {754, "12:34"}, {-3, "0:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(ClockText::Format(c.seconds), c.text);
  }
}

}  // namespace
}  // namespace game
