#pragma once
// The rules of the treasure lottery, read from the "raiders" section of the
// server configuration. A term offers numberLimit numbers (000, 001, ...);
// each raid coupon buys one of them, handed out in order as runs; the raid
// that takes the last number closes the term. The winning number is the
// 4th to 6th digit from the right of the product of the first and the last
// raid's clock times (HHmmss), taken modulo the pool when it is smaller.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace wsserver {

struct RaidersRules {
  bool enabled = false;             // no "raiders" section = no lottery (activityStatus 0)
  std::int64_t numberLimit = 1000;  // numbers per term, at most 1000
  std::int64_t countLimit = 20;     // numbers one player may hold in a term
  std::int64_t prize = 50000;       // the pool the holder of the winning number takes, points
  std::int64_t dailyTickets = 5;    // raid coupons every player gets once per server day
};

// Reads the optional "raiders" section; false with error set on a malformed value.
[[nodiscard]] bool ParseRaidersRules(const nlohmann::ordered_json& root, RaidersRules& out,
                                     std::string& error);

// The clock time of a Unix time in the server's zone as the integer HHmmss.
[[nodiscard]] std::int64_t ClockNumber(std::int64_t secondOfDay);
// The winning number of a term from its first and last raid's clock numbers.
[[nodiscard]] std::int64_t WinningNumber(std::int64_t firstClock, std::int64_t lastClock,
                                         std::int64_t numberLimit);

}  // namespace wsserver
