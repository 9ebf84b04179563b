/*
 * Turns one time source plus an adjustable shift into Unix seconds, day numbers and local date
 * text. Day, SecondOfDay and Format each add the zone offset themselves, so callers must pass
 * plain Unix seconds such as Now() returns. The three share floor division, which keeps times
 * before 1970 on the right day.
 */
#include "server/economy/ServerClock.h"

#include <chrono>
#include <cstdio>

namespace wsserver {
namespace {

// Integer division truncates towards zero, so one is taken off an inexact negative quotient: -1 /
// 86400 gives -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

ServerClock::ServerClock(int utcOffsetMinutes, Source source)
    : m_offsetSeconds(static_cast<std::int64_t>(utcOffsetMinutes) * 60), m_source(std::move(source)) {}

std::int64_t ServerClock::Now() const {
  const std::int64_t shift = m_shift.load();
  if (m_source) return m_source() + shift;
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
             .count() +
         shift;
}

bool ServerClock::SetTestShift(std::int64_t seconds) {
  // A hundred years either way is plenty for any test and keeps Now() far from overflow.
  constexpr std::int64_t kMaxShift = 100LL * 366 * 86400;
  if (!m_testClock || seconds < -kMaxShift || seconds > kMaxShift) return false;
  m_shift.store(seconds);
  return true;
}

std::int64_t ServerClock::Day(std::int64_t t) const {
  return FloorDiv(t + m_offsetSeconds, 86400);
}

std::int64_t ServerClock::SecondOfDay(std::int64_t t) const {
  return (t + m_offsetSeconds) - Day(t) * 86400;
}

std::string ServerClock::Format(std::int64_t t) const {
  // Civil date from a day count (H. Hinnant's algorithm).
  std::int64_t z = Day(t) + 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t y = yoe + era * 400;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months are counted from March here, which puts the leap day last; January and February then
  // belong to the next year. Day 0 gives doy 306, mp 10, d 1 and m 1, and y goes from 1969 to
  // 1970.
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
  const std::int64_t s = SecondOfDay(t);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", static_cast<long long>(y),
                static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(s / 3600),
                static_cast<long long>(s % 3600 / 60), static_cast<long long>(s % 60));
  return buf;
}

}  // namespace wsserver
