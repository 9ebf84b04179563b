#pragma once
// Small per-device counters of the cash features: the seven-day sign-in
// streak and the rewarded videos per ad network, kept in UserDefault. Day
// decisions use the server date mirror (the server time of the last
// limited-condition reply plus the device time elapsed since), never the
// device date alone. The device clock comes from NCommonHelper::Clock().

#include <cstdint>
#include <optional>
#include <string>

#include "net/NDateTime.h"

namespace wsnet {

class DataManager {
 public:
  static constexpr const char* SEVEN_DAY_SIGN = "SEVEN_DAY_SIGN";

  static void InitSignTimes(const std::string& server);
  // None before the first server time (or when it is not a date).
  [[nodiscard]] static std::optional<NDateTime> GetServerTime();
  // Seconds left until the server's next day; none without a server time.
  [[nodiscard]] static std::optional<int> GetNextDayRemainSeconds();
  [[nodiscard]] static const std::optional<std::string>& ServerTimeText();
  // Forgets the mirror (tests).
  static void Reset();

  [[nodiscard]] static bool IsTodaySigned();
  [[nodiscard]] static int GetCurSignDay();
  static void UpdateSignDay();
  static void ResetDay();

  static void UpdateAdTimes(const std::string& adKey);
  [[nodiscard]] static bool IsRemainAdCount(const std::string& adKey);
  [[nodiscard]] static bool IsRemainAdCount(int buffEnum);
  static void ResetTimes();
};

}  // namespace wsnet
