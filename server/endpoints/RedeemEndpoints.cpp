/*
 * Builds the player's record lists: withdrawals, score changes and dividend cash-outs. Register
 * ties the handlers to their paths, and the request's session decides whose rows are read. The two
 * database lists run from the highest id down, stop at the configured recordLimit, and go out as
 * recordList beside a false, since nothing is written.
 */
#include "server/endpoints/RedeemEndpoints.h"

#include "server/config/EconomyConfig.h"
#include "server/economy/Ledger.h"
#include "server/economy/ServerClock.h"
#include "server/economy/TierList.h"
#include "server/http/RouteTable.h"
#include "server/withdraw/PayoutBook.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// A status other than approved or rejected comes out as PENDING, so a newly added status reads as
// still open until it gets a line here.
std::string ResultCode(const std::string& status) {
  if (status == "approved") return "SUCCESS";
  if (status == "rejected") return "FAIL";
  return "PENDING";
}

HandlerResult RedeemRecords(RequestContext& ctx, DbConnection& db) {
  auto list = Json::array();
  // The LEFT JOIN keeps withdrawals that have no review row, and COALESCE turns their missing
  // reason into an empty text. Ordering by id gives rows with the same time a fixed order.
  for (const auto& r : db.Query("SELECT w.created_at, w.amount, w.status, COALESCE(v.reason, '') FROM withdrawals w "
                                "LEFT JOIN payout_reviews v ON v.withdrawal_id = w.id WHERE w.player_id = ? "
                                "ORDER BY w.id DESC LIMIT ?",
                                {ctx.Player().id, ctx.services.config.recordLimit}))
    list.push_back({{"payTime", ctx.services.clock.Format(r[0].Int())},
                    {"amount", r[1].Real()},
                    {"resultCode", ResultCode(r[2].Text())},
                    {"status", PayoutBook::PlayerStatus(r[2].Text())},
                    {"reason", r[3].Text()}});
  auto reply = Replies::Success();
  reply["recordList"] = list;
  return {reply, false};
}

HandlerResult ScoreRecords(RequestContext& ctx, DbConnection& db) {
  auto list = Json::array();
  for (const auto& r : db.Query("SELECT created_at, amount, extra_id, kind FROM ledger WHERE player_id = ? "
                                "ORDER BY id DESC LIMIT ?",
                                {ctx.Player().id, ctx.services.config.recordLimit})) {
    // The kind picks both the sign and csType: a kRedeem amount of -500 goes out as 500, while
    // other kinds keep their sign.
    const std::string kind = r[3].Text();
    // A withdrawal is shown as the points it took.
    const std::int64_t amount = kind == LedgerKind::kRedeem ? -r[1].Int() : r[1].Int();
    list.push_back({{"addTime", ctx.services.clock.Format(r[0].Int())},
                    {"score", amount},
                    {"extraID", r[2].Int()},
                    {"csType", LedgerKind::CsType(kind)}});
  }
  auto reply = Replies::Success();
  reply["recordList"] = list;
  return {reply, false};
}

// Dividend cash-outs come with the dividend scheme; until then a player has none.
HandlerResult BonusRecords(RequestContext&, DbConnection&) {
  // The empty array keeps the reply in the same shape as the other two lists.
  auto reply = Replies::Success();
  reply["recordList"] = Json::array();
  return {reply, false};
}

}  // namespace

// The withdrawal itself ("/redeem.php") is registered by WithdrawEndpoints.
void RedeemEndpoints::Register(RouteTable& routes) {
  // The handler calls ctx.Player(), which is why the route asks for a session.
  routes.Add(Route{
      .path = "/getredeemrecord.php", .needsSession = true, .dbHandler = RedeemRecords, .readOnly = true});
  routes.Add(Route{.path = "/getchangescorerecord.php",
                   .needsSession = true,
                   .dbHandler = ScoreRecords,
                   .readOnly = true});
  routes.Add(Route{.path = "/getredeembonusrecord.php",
                   .needsSession = true,
                   .dbHandler = BonusRecords,
                   .readOnly = true});
}

}  // namespace wsserver
