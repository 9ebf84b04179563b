#pragma once
// Fixed texts of the cash screens and the points display helper.

#include <string>

namespace wsnet {

class RedPacketLanguage {
 public:
  static constexpr const char* Text_exchange_rmb = "({0:F}USD)";
  static constexpr const char* Text_rmb = "{0:F}USD";

  // Up to 9999 the number itself; from 10000 on, the number in ten
  // thousands with at most two decimals, followed by "ten thousand".
  [[nodiscard]] static std::string GetMoneToTenThousand(long long money);
};

}  // namespace wsnet
