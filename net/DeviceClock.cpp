/*
 * Builds clocks from two replaceable functions, one for the UTC time and one for the zone offset,
 * which NowLocalSeconds combines.
 */
#include "net/DeviceClock.h"

#include <chrono>
#include <ctime>

namespace wsnet {

DeviceClock DeviceClock::System() {
  DeviceClock clock;
  clock.NowUtcMs = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  clock.UtcOffsetAt = [](std::int64_t utcSeconds) {
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
  };
  return clock;
}

// The pointer is read on each call, so the caller can move time by changing the value, which must
// outlive the clock.
DeviceClock DeviceClock::Fixed(const std::int64_t* nowMs, int utcOffsetSeconds) {
  DeviceClock clock;
  clock.NowUtcMs = [nowMs] { return *nowMs; };
  clock.UtcOffsetAt = [utcOffsetSeconds](std::int64_t) { return utcOffsetSeconds; };
  return clock;
}

std::int64_t DeviceClock::NowLocalSeconds() const {
  // The offset is asked for at this very instant, because daylight saving can change it.
  const std::int64_t utc = NowUtcMs() / 1000;
  return utc + UtcOffsetAt(utc);
}

}  // namespace wsnet
