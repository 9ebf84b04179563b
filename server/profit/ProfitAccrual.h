#pragma once
// Dragon gains computed from timestamps alone: a dragon earns its rate for
// every whole minute of the server's clock since the gain was last taken up.
// The seconds of a minute not yet complete stay for the next time, so a gain
// taken at any moment is exactly rate x whole minutes, never more, whatever
// restarts or day changes lie between.

#include <cstdint>

namespace wsserver {

struct Accrual {
  std::int64_t minutes = 0;  // whole minutes taken up
  std::int64_t gain = 0;     // micro-yuan
  std::int64_t since = 0;    // the new mark: the old one moved on by the minutes taken up
};

class ProfitAccrual {
 public:
  // Permanent dragons: all minutes from since to now.
  [[nodiscard]] static Accrual Permanent(std::int64_t since, std::int64_t now, std::int64_t dragons,
                                         std::int64_t ratePerMinute);
  // The part of a minute begun at since, at the old number of dragons, when that number changes
  // at now (less than one minute's gain, rounded down).
  [[nodiscard]] static std::int64_t Partial(std::int64_t since, std::int64_t now, std::int64_t dragons,
                                            std::int64_t ratePerMinute);
  // A limited dragon that runs until end: only the minutes before end count.
  [[nodiscard]] static Accrual Limited(std::int64_t since, std::int64_t end, std::int64_t now,
                                       std::int64_t ratePerMinute);
};

}  // namespace wsserver
