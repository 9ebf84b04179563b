#include "server/endpoints/RedeemEndpoints.h"

#include "server/config/EconomyConfig.h"
#include "server/economy/Ledger.h"
#include "server/economy/ServerClock.h"
#include "server/economy/TierList.h"
#include "server/http/RouteTable.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// Withdrawal ways: the WeChat wallet and red packet, and payment to a mailed account.
constexpr int kWayWeixinChange = 1, kWayWeixinRedpacket = 2, kWayAmazon = 3, kWayPaypal = 4;

// Reply codes the client turns into its messages.
constexpr int kOk = 0, kNoTier = -1, kNoPoints = -2, kNotAuthenticated = -3, kFailed = -4;

HandlerResult Refuse(int code, const char* message) {
  Json reply = {{"result", "error"}, {"retCode", code}, {"retMsg", message}};
  return {reply, false};
}

bool LooksLikeMail(const std::string& s) {
  const auto at = s.find('@');
  return at != std::string::npos && at > 0 && at + 1 < s.size() && s.find('@', at + 1) == std::string::npos &&
         s.find_first_of(" \t\r\n") == std::string::npos;
}

HandlerResult Redeem(RequestContext& ctx, DbConnection& db) {
  const int type = static_cast<int>(ctx.Int("type"));
  const std::string unionId = ctx.TextOr("unionId", "");
  const std::string openId = ctx.Text("openId");
  const int way = static_cast<int>(ctx.Int("way"));
  const auto& config = ctx.services.config;
  const auto& player = ctx.Player();

  // Lock the player's row first: redeems of one player from several server processes then run one
  // after the other, and the tier limit below cannot be passed twice.
  db.Query("UPDATE players SET redeem_count = redeem_count WHERE id = ?", {player.id});
  const CashTier* tier = config.FindTier(type);
  if (!tier) return Refuse(kNoTier, "No such cash coupon.");
  if (way == kWayAmazon || way == kWayPaypal) {
    if (!LooksLikeMail(openId)) return Refuse(kFailed, "Cash out failed");
  } else if (way == kWayWeixinChange || way == kWayWeixinRedpacket) {
    const auto bound = db.Query("SELECT union_id FROM players WHERE id = ?", {player.id});
    if (unionId.empty() || bound.empty() || bound[0][0].Text() != unionId) {
      return Refuse(kNotAuthenticated, "WeChat account not authenticated");
    }
  } else {
    return Refuse(kFailed, "Cash out failed");
  }
  if (tier->limit > 0 && TierList::Used(db, player.id, tier->type) >= tier->limit)
    return Refuse(kFailed, "Cash out failed");

  const auto withdrawal = db.Query(
      "INSERT INTO withdrawals (player_id, tier, points, amount, way, account, union_id, status, created_at) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, 'pending', ?) RETURNING id",
      {player.id, tier->type, tier->score, tier->amount, way, openId, unionId, ctx.now});
  const std::int64_t withdrawalId = withdrawal.at(0).at(0).Int();
  const auto balance = Ledger::Apply(db, player.id, -tier->score, LedgerKind::kRedeem, tier->type,
                                     "redeem:" + std::to_string(withdrawalId), ctx.now);
  if (!balance) return Refuse(kNoPoints, "Not enough points!");
  const auto count = db.Query(
      "UPDATE players SET redeem_count = redeem_count + 1 WHERE id = ? RETURNING redeem_count", {player.id});

  Json reply = {{"result", "success"}, {"retCode", kOk}};
  reply["score"] = balance->score;
  reply["msgId"] = balance->msgId;
  reply["redeemCount"] = count.at(0).at(0).Int();
  reply["redpacketList"] = TierList::Build(db, config, player.id);
  return {reply, true};
}

std::string ResultCode(const std::string& status) {
  if (status == "approved") return "SUCCESS";
  if (status == "rejected") return "FAIL";
  return "PENDING";
}

HandlerResult RedeemRecords(RequestContext& ctx, DbConnection& db) {
  auto list = Json::array();
  for (const auto& r : db.Query("SELECT created_at, amount, status FROM withdrawals WHERE player_id = ? "
                                "ORDER BY id DESC LIMIT ?",
                                {ctx.Player().id, ctx.services.config.recordLimit}))
    list.push_back({{"payTime", ctx.services.clock.Format(r[0].Int())},
                    {"amount", r[1].Real()},
                    {"resultCode", ResultCode(r[2].Text())}});
  auto reply = Replies::Success();
  reply["recordList"] = list;
  return {reply, false};
}

HandlerResult ScoreRecords(RequestContext& ctx, DbConnection& db) {
  auto list = Json::array();
  for (const auto& r : db.Query("SELECT created_at, amount, extra_id, kind FROM ledger WHERE player_id = ? "
                                "ORDER BY id DESC LIMIT ?",
                                {ctx.Player().id, ctx.services.config.recordLimit})) {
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
  auto reply = Replies::Success();
  reply["recordList"] = Json::array();
  return {reply, false};
}

}  // namespace

void RedeemEndpoints::Register(RouteTable& routes) {
  Route redeem{"/redeem.php", true, false, Redeem, {}};
  // Without a "retCode" the client ignores an error; with one outside 0..-4 it logs in again on -4.
  redeem.errorExtra = {{"retCode", -9}};
  routes.Add(std::move(redeem));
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
