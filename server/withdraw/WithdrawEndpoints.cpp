/*
 * Serves /redeem.php: Redeem reads the parameters, lets PayoutBook::Request decide and book the
 * payout, and turns the outcome into the JSON reply. A refusal carries only a code and a message,
 * while a success also carries the new balance and a rebuilt tier list.
 */
#include "server/withdraw/WithdrawEndpoints.h"

#include "core/Log.h"
#include "server/config/EconomyConfig.h"
#include "server/economy/ServerClock.h"
#include "server/economy/TierList.h"
#include "server/http/RouteTable.h"
#include "server/withdraw/PayoutBook.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// Reply codes the client turns into its messages.
constexpr int kOk = 0, kNoTier = -1, kNoPoints = -2, kNotAuthenticated = -3, kFailed = -4;

// Four outcomes share -4, so only retMsg tells the client which of them it was. The return after
// the switch covers values outside the enum.
int CodeOf(PayoutRequest::Outcome outcome) {
  switch (outcome) {
    case PayoutRequest::Outcome::Created:
      return kOk;
    case PayoutRequest::Outcome::NoTier:
      return kNoTier;
    case PayoutRequest::Outcome::NoPoints:
      return kNoPoints;
    case PayoutRequest::Outcome::NotAuthenticated:
      return kNotAuthenticated;
    case PayoutRequest::Outcome::BadAddress:
    case PayoutRequest::Outcome::Limit:
    case PayoutRequest::Outcome::NotReady:
    case PayoutRequest::Outcome::Used:
      return kFailed;
  }
  return kFailed;
}

HandlerResult Redeem(RequestContext& ctx, DbConnection& db) {
  const int type = static_cast<int>(ctx.Int("type"));
  // unionId may be absent, since the e-mail ways 3 and 4 pay to the address, which is passed in as
  // openId.
  const std::string unionId = ctx.TextOr("unionId", "");
  const std::string openId = ctx.Text("openId");
  const int way = static_cast<int>(ctx.Int("way"));
  const auto& config = ctx.services.config;
  const auto& player = ctx.Player();

  const auto request =
      PayoutBook::Request(db, config, ctx.services.clock, player.id, type, way, openId, unionId, ctx.now);
  if (request.outcome != PayoutRequest::Outcome::Created) {
    Json reply = {{"result", "error"}, {"retCode", CodeOf(request.outcome)}, {"retMsg", request.message}};
    return {reply, false};
  }
  if (request.held) wslog::Info("[WithdrawEndpoints] withdrawal ", request.withdrawalId, " held for review");
  // The count and the tier list are read after the request on the same connection, so they show
  // the state it left behind.
  const auto count = db.Query("SELECT redeem_count FROM players WHERE id = ?", {player.id});
  Json reply = {{"result", "success"}, {"retCode", kOk}};
  reply["score"] = request.balance.score;
  reply["msgId"] = request.balance.msgId;
  reply["redeemCount"] = count.at(0).at(0).Int();
  reply["redpacketList"] = TierList::Build(db, config, player.id);
  // A held request is also reported as pending; the hold shows only in the log line above.
  reply["status"] = "pending";
  return {reply, true};
}

}  // namespace

void WithdrawEndpoints::Register(RouteTable& routes) {
  Route redeem{"/redeem.php", true, false, Redeem, {}};
  // Without a "retCode" the client ignores an error; with one outside 0..-4 it logs in again on -4.
  redeem.errorExtra = {{"retCode", -9}};
  routes.Add(std::move(redeem));
}

}  // namespace wsserver
