/*
 * Serves the invite pages of the client and passes play events on to InviteBook. The handlers
 * translate between request, InviteBook and reply, and credit points through Ledger, since
 * InviteBook only reports what is due. The bool returned with a reply tells whether the handler's
 * writes are to be kept, so refusals and failed credits carry false. The public hooks at the end
 * let other endpoints count boards and videos and ask whether commission is waiting.
 */
#include "server/share/InviteEndpoints.h"

#include "core/Log.h"
#include "server/config/EconomyConfig.h"
#include "server/economy/Ledger.h"
#include "server/economy/ServerClock.h"
#include "server/http/RouteTable.h"
#include "server/share/InviteBook.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// Text made up of blanks only gives an empty string, which also keeps the second search below from
// finding nothing.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// A refusal the player reads; "fail" is not an error, so the client keeps its session.
HandlerResult Refuse(const std::string& message) {
  return {Json{{"result", "fail"}, {"retMsg", message}}, false};
}

HandlerResult InviteData(RequestContext& ctx, DbConnection& db) {
  const auto& rules = ctx.services.config.invite;
  const std::int64_t id = ctx.Player().id;
  // Fetched first because the link is built from it and a new player's code is created by this
  // call.
  const std::string code = InviteBook::CodeOf(db, id);
  auto reply = Replies::Success();
  reply["inviteCode"] = code;
  reply["parentInviteCode"] = InviteBook::ParentCodeOf(db, id);
  reply["wxshareLink"] = rules.LinkFor(code);
  reply["bindInvitePrize"] = rules.bindPrize;
  reply["effectiveNum"] = InviteBook::EffectiveCount(db, id);
  // Issuing the code on first use writes; later replies change nothing.
  return {reply, true};
}

HandlerResult SonsState(RequestContext& ctx, DbConnection& db) {
  auto reply = Replies::Success();
  reply["sonList"] = InviteBook::Sons(db, ctx.Player().id, ctx.services.clock);
  return {reply, false};
}

HandlerResult BindCode(RequestContext& ctx, DbConnection& db) {
  // Pasted codes often carry blanks or a line break, which would make the exact lookup in Bind
  // fail. Letter case is left as typed.
  const std::string code = Trim(ctx.Text("inviteCode"));
  if (code.empty()) return Refuse("Please enter an invite code.");
  const auto& player = ctx.Player();
  const auto bound = InviteBook::Bind(db, ctx.services.config.invite, player.id, code, ctx.now);
  if (bound.outcome != BindResult::Outcome::Bound) return Refuse(bound.message);
  auto reply = Replies::Success();
  reply["parentInviteCode"] = bound.parentCode;
  // With a prize of 0 the binding still succeeds, and the reply simply has no score fields.
  if (bound.prize > 0) {
    const auto b =
        Ledger::Apply(db, player.id, bound.prize, InviteKind::kBindPrize, 0, "invite:bind", ctx.now);
    // The binding is already written at this point; false keeps it from being stored without its
    // prize.
    if (!b) return {Replies::Error(Replies::kServerFault), false};
    reply["score"] = b->score;
    reply["msgId"] = b->msgId;
    reply["changeScoreList"] = Json::array({bound.prize});
  }
  wslog::Info("[InviteEndpoints] player ", player.id, " bound an invite code");
  return {reply, true};
}

HandlerResult ClaimCommission(RequestContext& ctx, DbConnection& db) {
  const auto& player = ctx.Player();
  // Claims of one player from several processes run one after the other.
  db.Query("UPDATE players SET msg_id = msg_id WHERE id = ?", {player.id});
  const auto claim = InviteBook::Claim(db, ctx.services.config.invite, player.id, ctx.now);
  auto reply = Replies::Success();
  // Claim may have marked earnings that each rounded down to 0. Returning false drops those marks,
  // and the empty list tells the client that nothing was paid.
  if (claim.points <= 0) {
    reply["gotTipList"] = Json::array();
    return {reply, false};
  }
  // The credit must go into the same transaction as the marks from Claim, or earnings could be
  // marked paid without the points arriving.
  const auto b = Ledger::Apply(db, player.id, claim.points, InviteKind::kCommission, 0, "", ctx.now);
  if (!b) return {Replies::Error(Replies::kServerFault), false};
  reply["score"] = b->score;
  reply["msgId"] = b->msgId;
  reply["changeScoreList"] = Json::array({claim.points});
  reply["gotTipList"] = claim.tips;
  return {reply, true};
}

}  // namespace

// Each handler calls ctx.Player(), so each route needs a session. Only the invitee list is
// registered as readOnly, since even /getinvitedata.php may write a new code.
void InviteEndpoints::Register(RouteTable& routes) {
  routes.Add(Route{.path = "/getinvitedata.php", .needsSession = true, .dbHandler = InviteData});
  routes.Add(
      Route{.path = "/getallsonsstate.php", .needsSession = true, .dbHandler = SonsState, .readOnly = true});
  routes.Add(Route{.path = "/bindinvitecode.php", .needsSession = true, .dbHandler = BindCode});
  routes.Add(Route{.path = "/claimcommissionprize.php", .needsSession = true, .dbHandler = ClaimCommission});
}

// Only asks; nothing is marked as paid, so it can be called repeatedly before a claim.
bool InviteEndpoints::CommissionWaiting(RequestContext& ctx, DbConnection& db) {
  return InviteBook::HasClaimable(db, ctx.services.config.invite, ctx.Player().id, ctx.now);
}

// Takes any reported event, as CountBoard picks out the one that counts.
void InviteEndpoints::EventReported(RequestContext& ctx, DbConnection& db, int targetType, int targetId) {
  InviteBook::CountBoard(db, ctx.services.config.invite, ctx.Player().id, targetType, targetId, ctx.now);
}

void InviteEndpoints::VideoCounted(RequestContext& ctx, DbConnection& db) {
  InviteBook::CountVideo(db, ctx.services.config.invite, ctx.Player().id, ctx.now);
}

}  // namespace wsserver
