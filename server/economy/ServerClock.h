#pragma once
// The server's notion of time: Unix seconds from an injectable source, the
// server day (days since 1970 in the configured zone) and the date-and-time
// text the client parses.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace wsserver {

class ServerClock {
 public:
  using Source = std::function<std::int64_t()>;  // Unix seconds

  explicit ServerClock(int utcOffsetMinutes, Source source = {});

  [[nodiscard]] std::int64_t Now() const;
  // Days since 1970-01-01 in the server's zone; the day changes at its midnight.
  [[nodiscard]] std::int64_t Day(std::int64_t unixSeconds) const;
  [[nodiscard]] std::int64_t SecondOfDay(std::int64_t unixSeconds) const;
  // "yyyy-MM-dd HH:mm:ss" in the server's zone.
  [[nodiscard]] std::string Format(std::int64_t unixSeconds) const;

  // The test clock: on a test server the operator may move the server's
  // time (and with it the server day) by a number of seconds. Refused
  // (false) unless EnableTestClock() was called for a test server.
  void EnableTestClock() { m_testClock = true; }
  [[nodiscard]] bool TestClockEnabled() const { return m_testClock; }
  [[nodiscard]] bool SetTestShift(std::int64_t seconds);
  [[nodiscard]] std::int64_t TestShift() const { return m_shift.load(); }

 private:
  std::int64_t m_offsetSeconds;
  Source m_source;
  bool m_testClock = false;
  std::atomic<std::int64_t> m_shift{0};
};

}  // namespace wsserver
