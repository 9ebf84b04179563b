/*
 * Translates the lottery's requests into calls on RaidersBook and its results into client replies.
 * Each handler builds a short-lived book on the shared configuration and clock, and works on the
 * connection it is given. The handlers that change state return true beside a successful reply;
 * refusals and the pure reads return false. A player's usual path is to load the term, raid
 * numbers in it, and later collect the settled result once.
 */
#include "server/raiders/RaidersEndpoints.h"

#include "server/config/EconomyConfig.h"
#include "server/economy/ServerClock.h"
#include "server/http/RouteTable.h"
#include "server/raiders/RaidersBook.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// The book keeps references to the configuration and clock, so it must not outlive the services
// behind the request.
RaidersBook BookOf(const RequestContext& ctx) {
  return RaidersBook(ctx.services.config.raiders, ctx.services.clock);
}

// A refusal the client shows in its tip window ("retCode" -5 .. -1 with
// "retMsg"); the status is one the login restart leaves alone.
Json Refusal(const std::string& message) {
  auto reply = Replies::Error(Replies::kRefused, message);
  reply["retCode"] = Replies::kMessage;
  return reply;
}

// Keys already in the reply are overwritten by those of the second object, and a null object adds
// nothing.
void Merge(Json& into, const Json& from) {
  for (const auto& [k, v] : from.items()) into[k] = v;
}

// Loading the page is not a pure read: it may grant the day's coupons and open a term. The
// unseen-result flag goes out as the text "true" or "false", not as a JSON boolean.
HandlerResult CatchData(RequestContext& ctx, DbConnection& db) {
  const RaidersBook book = BookOf(ctx);
  const auto player = ctx.Player().id;
  auto reply = Replies::Success();
  reply["ticket"] = book.Tickets(db, player, ctx.now);
  Merge(reply, book.Data(db, book.OpenTerm(db, ctx.now), player));
  reply["requestSettlePreCatch"] = book.HasUnseenResult(db, player) ? "true" : "false";
  return {reply, true};
}

HandlerResult Exchange(RequestContext& ctx, DbConnection& db) {
  const std::int64_t count = ctx.Int("count");
  const RaidersBook book = BookOf(ctx);
  const auto player = ctx.Player().id;
  const auto result = book.Raid(db, player, count, ctx.now);
  // What the number means depends on the outcome: room under the player's limit, coupons held, or
  // numbers left in the term.
  const auto n = std::to_string(result.available);
  switch (result.outcome) {
    case RaidOutcome::Taken:
      break;
    case RaidOutcome::Disabled:
      return {Refusal("The lottery is not running."), false};
    case RaidOutcome::BadCount:
      return {Refusal("Choose how many numbers to raid."), false};
    case RaidOutcome::OverLimit:
      return {Refusal("You can raid " + n + " more numbers in this term."), false};
    case RaidOutcome::NotEnoughTickets:
      return {Refusal("Not enough raid coupons: you have " + n + "."), false};
    case RaidOutcome::NotEnoughLeft:
      return {
          Refusal(result.available > 0 ? "Only " + n + " numbers are left in this term."
                                       : "This term is full and the draw is under way. Try again shortly."),
          false};
  }
  auto reply = Replies::Success();
  // The day's grant was already made inside Raid, so this call just reads what is left after
  // spending.
  reply["ticket"] = book.Tickets(db, player, ctx.now);
  // Uses the term that was raided, not the open one. After a raid that takes the last number the
  // open term is already the next, and the player would not see the numbers just bought.
  Merge(reply, book.Data(db, result.termId, player));
  return {reply, true};
}

// Shows a result once: TakeResult marks it as seen, so a repeated request is refused. The prize
// was credited when the term was settled; this handler only reports the balance as it stands now.
HandlerResult SettlePreCatch(RequestContext& ctx, DbConnection& db) {
  auto result = BookOf(ctx).TakeResult(db, ctx.Player().id);
  if (!result) return {Replies::Error(Replies::kRefused, "no settled term to show"), false};
  auto reply = Replies::Success();
  Merge(reply, *result);
  const auto balance = db.Query("SELECT score, msg_id FROM players WHERE id = ?", {ctx.Player().id});
  if (!balance.empty()) {
    reply["score"] = balance[0][0].Int();
    reply["msgId"] = balance[0][1].Int();
    // In the record, "playerId" is the winner and not the requester. The winner gets the prize as
    // the one score change, everyone else an empty list.
    const bool won = (*result)["playerId"].get<std::int64_t>() == ctx.Player().id;
    reply["changeScoreList"] = won ? Json::array({(*result)["prize"]}) : Json::array();
  }
  return {reply, true};
}

HandlerResult PreCatch(RequestContext& ctx, DbConnection& db) {
  auto reply = Replies::Success();
  // The same record is sent twice, as top-level fields and as a list of one. A player without a
  // settled term gets a bare success reply.
  if (auto last = BookOf(ctx).LastPlayed(db, ctx.Player().id)) {
    Merge(reply, *last);
    reply["recordList"] = Json::array({*last});
  }
  return {reply, false};
}

HandlerResult WinningRecord(RequestContext& ctx, DbConnection& db) {
  auto reply = Replies::Success();
  reply["recordList"] = BookOf(ctx).Recent(db, ctx.services.config.recordLimit);
  return {reply, false};
}

}  // namespace

// Only the two handlers that write nothing are marked readOnly. CatchData must not be, despite its
// path, because it can grant coupons and open a term.
void RaidersEndpoints::Register(RouteTable& routes) {
  routes.Add(Route{.path = "/getcatchdata.php", .needsSession = true, .dbHandler = CatchData});
  routes.Add(Route{.path = "/exchangecatchnumber.php", .needsSession = true, .dbHandler = Exchange});
  routes.Add(Route{.path = "/settleprecatch.php", .needsSession = true, .dbHandler = SettlePreCatch});
  routes.Add(
      Route{.path = "/getprecatch.php", .needsSession = true, .dbHandler = PreCatch, .readOnly = true});
  routes.Add(Route{.path = "/getcatchwinningrecord.php",
                   .needsSession = true,
                   .dbHandler = WinningRecord,
                   .readOnly = true});
}

}  // namespace wsserver
