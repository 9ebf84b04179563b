/*
 * Builds the cash-out list by comparing each tier's limit with the player's withdrawals, then adds
 * held vouchers as one more item.
 */
#include "server/economy/TierList.h"

#include "server/config/EconomyConfig.h"
#include "server/redpacket/VoucherBook.h"

namespace wsserver {

// A rejected withdrawal gives its use back; other statuses count, so a limit of 3 with one
// rejected and two others leaves 1.
std::int64_t TierList::Used(DbConnection& db, std::int64_t playerId, int tier) {
  const auto rows =
      db.Query("SELECT COUNT(*) FROM withdrawals WHERE player_id = ? AND tier = ? AND status <> ?",
               {playerId, tier, "rejected"});
  return rows.empty() ? 0 : rows[0][0].Int();
}

nlohmann::ordered_json TierList::Build(DbConnection& db, const EconomyConfig& config, std::int64_t playerId) {
  auto list = nlohmann::ordered_json::array();
  for (const auto& tier : config.tiers) {
    std::int64_t left = -1;
    // A limit of 0 or less means unlimited and skips the count query.
    if (tier.limit > 0) {
      left = tier.limit - Used(db, playerId, tier.type);
      if (left <= 0) continue;
    }
    list.push_back({{"type", tier.type}, {"amount", tier.amount}, {"score", tier.score}, {"count", left}});
  }
  // The red-packet vouchers held, as an item the client counts; they cost no points.
  if (const std::int64_t held = VoucherBook::Held(db, playerId); held > 0)
    list.push_back({{"type", VoucherBook::kVoucherType}, {"amount", 0.0}, {"score", 0}, {"count", held}});
  return list;
}

}  // namespace wsserver
