#pragma once
// The device's clock and time zone, injectable so tests fix both.

#include <cstdint>
#include <functional>

namespace wsnet {

struct DeviceClock {
  // Milliseconds since the Unix epoch, UTC.
  std::function<std::int64_t()> NowUtcMs;
  // Offset of the device's zone from UTC in seconds at a UTC instant (seconds).
  std::function<int(std::int64_t utcSeconds)> UtcOffsetAt;

  // The system clock and the process's local zone.
  [[nodiscard]] static DeviceClock System();
  // A clock that reads *nowMs and a fixed zone offset (tests).
  [[nodiscard]] static DeviceClock Fixed(const std::int64_t* nowMs, int utcOffsetSeconds);

  [[nodiscard]] std::int64_t NowLocalSeconds() const;
};

}  // namespace wsnet
