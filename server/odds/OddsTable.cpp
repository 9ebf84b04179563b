/*
 * Turns the configured prize settings into JSON tables, which All gathers into one array in a
 * fixed order; the scratch and profit tables come ready built from their own modules and are
 * appended unchanged.
 */
#include "server/odds/OddsTable.h"

#include "server/config/EconomyConfig.h"
#include "server/scratch/ScratchBook.h"

namespace wsserver {

using Json = nlohmann::ordered_json;

Json OddsTable::Wheel(const WheelRules& rules) {
  // The division is done in doubles: weights 1 and 3 give 0.25 and 0.75. A total of zero gives 0.0
  // instead of dividing by zero.
  const double total = static_cast<double>(rules.TotalWeight());
  Json prizes = Json::array();
  for (const auto& p : rules.prizes)
    prizes.push_back({{"prizeId", p.prizeId},
                      {"descr", p.descr},
                      {"prize", p.prize},
                      {"weight", p.weight},
                      {"probability", total > 0 ? static_cast<double>(p.weight) / total : 0.0}});
  return {{"table", "wheel"}, {"kind", "weights"}, {"prizes", prizes}};
}

Json OddsTable::Voucher(const RedPacketRules& rules) {
  return {{"table", "voucher"},
          {"kind", "uniform"},
          {"min", rules.voucherMinPoints},
          {"max", rules.voucherMaxPoints}};
}

Json OddsTable::All(const EconomyConfig& config) {
  Json tables = Json::array();
  if (config.wheel.enabled) tables.push_back(Wheel(config.wheel));
  if (config.redpacket.oneYuanVouchers > 0) tables.push_back(Voucher(config.redpacket));
  for (const auto& t : ScratchBook::OddsTables(config.scratch)) tables.push_back(t);
  for (const auto& t : config.profit.Odds()) tables.push_back(t);
  return tables;
}

}  // namespace wsserver
