#pragma once
// The published odds: every random prize table the server draws from, with
// each prize's probability, built from the same configuration the draws use.
// A table is one line in OddsTable::All; the rule sheets show them.

#include <nlohmann/json.hpp>

namespace wsserver {

struct EconomyConfig;
struct WheelRules;
struct RedPacketRules;

class OddsTable {
 public:
  // {"table": "wheel", "kind": "weights", "prizes": [{"prizeId", "descr", "prize", "weight", "probability"}]}
  [[nodiscard]] static nlohmann::ordered_json Wheel(const WheelRules& rules);
  // {"table": "voucher", "kind": "uniform", "min", "max"}: points drawn evenly from the range.
  [[nodiscard]] static nlohmann::ordered_json Voucher(const RedPacketRules& rules);
  // Every table the configuration offers.
  [[nodiscard]] static nlohmann::ordered_json All(const EconomyConfig& config);
};

}  // namespace wsserver
