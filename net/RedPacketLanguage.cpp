/*
 * Shortens large points amounts for display.
 */
#include "net/RedPacketLanguage.h"

#include <cstdio>

namespace wsnet {

std::string RedPacketLanguage::GetMoneToTenThousand(long long money) {
  if (money < 10000) return std::to_string(money);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(static_cast<float>(money / 10000.0)));
  // Zeros go before the point: 12000 turns from "1.20" into "1.2", and 20000 from "2.00" into "2".
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text + "ten thousand";
}

}  // namespace wsnet
