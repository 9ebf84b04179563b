#pragma once
// The server's notion of time: Unix seconds from an injectable source, the
// server day (days since 1970 in the configured zone) and the date-and-time
// text the client parses.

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

 private:
  std::int64_t m_offsetSeconds;
  Source m_source;
};

}  // namespace wsserver
