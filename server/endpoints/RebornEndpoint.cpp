/*
 * Pays a one-time gift to players whose earned points reach a threshold: Reborn checks Eligible,
 * raises reborn_count, then books the gift in the ledger.
 */
#include "server/endpoints/RebornEndpoint.h"

#include "server/config/EconomyConfig.h"
#include "server/economy/Ledger.h"
#include "server/http/RouteTable.h"

namespace wsserver {
namespace {

HandlerResult Reborn(RequestContext& ctx, DbConnection& db) {
  const auto& config = ctx.services.config;
  const auto id = ctx.Player().id;
  if (!RebornEndpoint::Eligible(db, config, id))
    return {Replies::Error(Replies::kRefused, "not available"), false};
  db.Query("UPDATE players SET reborn_count = reborn_count + 1 WHERE id = ?", {id});
  auto reply = Replies::Success();
  // The fixed reference allows one gift per player: if two requests both pass Eligible, the second
  // repeats it and fails.
  const auto balance = Ledger::Apply(db, id, config.rebornGain, LedgerKind::kReborn, 0, "reborn:1", ctx.now);
  reply["score"] = balance ? balance->score : ctx.Player().score;
  reply["msgId"] = balance ? balance->msgId : ctx.Player().msgId;
  reply["changeScoreList"] = nlohmann::ordered_json::array({config.rebornGain});
  return {reply, true};
}

}  // namespace

bool RebornEndpoint::Eligible(DbConnection& db, const EconomyConfig& config, std::int64_t playerId) {
  // A threshold of 0 or less turns the gift off.
  if (config.rebornThreshold <= 0) return false;
  const auto rows = db.Query("SELECT earned, reborn_count FROM players WHERE id = ?", {playerId});
  // Earned points equal to the threshold are enough; a reborn_count other than 0 rules the player
  // out.
  return !rows.empty() && rows[0][1].Int() == 0 && rows[0][0].Int() >= config.rebornThreshold;
}

void RebornEndpoint::Register(RouteTable& routes) {
  routes.Add(Route{"/rebornscore.php", true, false, Reborn, {}});
}

}  // namespace wsserver
