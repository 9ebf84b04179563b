#pragma once
// Time helpers of the cash features: UTC now, the server's Unix timestamps as
// UTC+8 wall-clock time, and the countdown and duration texts of the views.
// The device clock and zone are injectable (SetClock) for tests.

#include <cstdint>
#include <string>

#include "net/DeviceClock.h"
#include "net/NDateTime.h"

namespace wsnet {

class NCommonHelper {
 public:
  static void SetClock(DeviceClock clock);
  [[nodiscard]] static const DeviceClock& Clock();

  [[nodiscard]] static NDateTime GetUtcTime();
  // MM/dd/yyyy HH:mm:ss
  [[nodiscard]] static std::string UtcNowToString(const NDateTime& utc);
  // What a clock in UTC+8 reads at the instant of the timestamp.
  [[nodiscard]] static NDateTime GetLocalTime(std::int64_t unixTimeStamp, bool accurateToMilliseconds);
  // type 0: [HH:]mm:ss; other types: [HH:]mm. Hours are not wrapped at 24.
  [[nodiscard]] static std::string ConvertToTime(std::int64_t time, int type);
  // HH:mm:ss with at least two digits each (hours not wrapped).
  [[nodiscard]] static std::string ConvertToTimeEx(std::int64_t time);
  // 1d1h1min1s (type 0) or 1d1h1min (other types, from one hour up).
  [[nodiscard]] static std::string ParseTimeSeconds(std::int64_t t, int type);
};

}  // namespace wsnet
