/*
 * Turns the scratch-card requests into calls on ScratchBook and ScratchPayouts and their results
 * into client replies. Each handler works in the transaction it is given and returns the reply
 * with a flag: true after a change that must be kept, false for reads and refusals, so that
 * partial writes are discarded. Register must run after the route for the other ranking types has
 * been added, because it wraps that handler.
 */
#include "server/scratch/ScratchEndpoints.h"

#include "server/config/EconomyConfig.h"
#include "server/economy/ServerClock.h"
#include "server/http/RouteTable.h"
#include "server/redpacket/VideoCredits.h"
#include "server/scratch/ScratchBook.h"
#include "server/scratch/ScratchPayouts.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// Ranking types of the firecracker rankings.
constexpr int kRankingYesterday = 2, kRankingToday = 3;

// A book holds just references and a draw function, so one is built per request. No draw is
// passed, so prizes come from the system's random draw.
ScratchBook BookOf(const RequestContext& ctx) {
  return ScratchBook(ctx.services.config.scratch, ctx.services.clock);
}

// The request's own time is used throughout, so opening a card and the data reply after it see the
// same day and round.
ScratchPlayer PlayerOf(const RequestContext& ctx) {
  return {ctx.Player().id, ctx.now};
}

// A refusal the client shows as it stands.
HandlerResult Refuse(const std::string& message) {
  // The false flag matters as much as the text: several refusals come after stock, a video credit
  // or a payout row was already written.
  auto reply = Replies::Error(Replies::kMessage, message);
  reply["retCode"] = Replies::kMessage;
  return {reply, false};
}

// Keys already present are overwritten, so fields that must win have to be set after the merge.
void Merge(Json& into, const Json& from) {
  for (const auto& [k, v] : from.items()) into[k] = v;
}

double Yuan(std::int64_t cents) {
  return static_cast<double>(cents) / 100.0;
}

HandlerResult ScratchData(RequestContext& ctx, DbConnection& db) {
  auto reply = Replies::Success();
  Merge(reply, BookOf(ctx).Data(db, PlayerOf(ctx)));
  return {reply, false};
}

HandlerResult ScratchCard(RequestContext& ctx, DbConnection& db) {
  const int type = static_cast<int>(ctx.Int("type"));
  const std::int64_t scratchId = ctx.Int("scratchId");
  const ScratchBook book = BookOf(ctx);
  // A card still held from this round also comes back as Opened, so the client sees a repeated
  // request as a success.
  const auto opened = book.Open(db, PlayerOf(ctx), scratchId, type);
  switch (opened.outcome) {
    case ScratchOpenOutcome::Opened:
      break;
    case ScratchOpenOutcome::Disabled:
      return Refuse("Scratch cards are not available now.");
    case ScratchOpenOutcome::NoRound:
    case ScratchOpenOutcome::RoundClosed:
      return Refuse("This round is over. Wait for the next round.");
    case ScratchOpenOutcome::NoKind:
      return Refuse("No such card.");
    case ScratchOpenOutcome::SoldOut:
      return Refuse("No cards of this kind are left in this round.");
    case ScratchOpenOutcome::DailyLimit:
      return Refuse("You have opened all of today's cards.");
  }
  auto reply = Replies::Success();
  // Read after the opening in the same transaction, so the stock left and the day's count already
  // include this card.
  Merge(reply, book.Data(db, PlayerOf(ctx)));
  reply["cate"] = opened.cate;
  reply["count"] = opened.count;
  reply["type"] = type;
  reply["scratchId"] = scratchId;
  return {reply, true};
}

HandlerResult ClaimPrize(RequestContext& ctx, DbConnection& db) {
  const bool isDouble = ctx.Bool("isDouble");
  const std::int64_t scratchId = ctx.Int("scratchId");
  const auto& config = ctx.services.config;
  const std::int64_t day = ctx.services.clock.Day(ctx.now);
  // Claim calls this only when doubling applies to the card. It uses the same connection, so the
  // credit is given back if the claim is refused.
  const auto useVideo = [&] {
    return VideoCredits::Use(db, ctx.Player().id, day, config.scratch.videoPlace, config.scratch.videoGrace,
                             config.video.dailyLimit);
  };
  const auto claimed = BookOf(ctx).Claim(db, PlayerOf(ctx), scratchId, isDouble, useVideo);
  switch (claimed.outcome) {
    case ScratchClaimOutcome::Claimed:
      break;
    case ScratchClaimOutcome::NoCard:
      return Refuse("There is no card to claim.");
    case ScratchClaimOutcome::RoundClosed:
      return Refuse("This round is over. The card can no longer be claimed.");
    case ScratchClaimOutcome::NoVideo:
      return Refuse("Watch the video to double the prize.");
  }
  auto reply = Replies::Success();
  reply["score"] = claimed.points.score;
  reply["msgId"] = claimed.points.msgId;
  // The list has one entry in every case, 0 when the prize was not points. The cash list below
  // follows the same pattern, with 150 cents shown as 1.5.
  reply["changeScoreList"] = Json::array({claimed.cate == ScratchCate::kPoints ? claimed.paid : 0});
  reply["amount"] = Yuan(claimed.cash.cents);
  reply["changeAmountList"] = Json::array({claimed.cate == ScratchCate::kCash ? Yuan(claimed.paid) : 0.0});
  reply["cate"] = claimed.cate;
  // The amount really paid, so a doubled prize of 50 shows as 100.
  reply["count"] = claimed.paid;
  return {reply, true};
}

HandlerResult RedeemScratch(RequestContext& ctx, DbConnection& db) {
  const std::int64_t type = ctx.Int("type");
  const auto& steps = ctx.services.config.scratch.withdrawCents;
  // The type is a place in the configured amounts, counted from 1: with steps of 100 and 500
  // cents, type 2 takes 500. The check must come before the lookup, and an empty list refuses
  // every type.
  if (type < 1 || type > static_cast<std::int64_t>(steps.size())) return Refuse("No such amount.");
  if (ctx.services.config.scratch.requireBoundAccount) {
    // An unknown player and an empty union_id both count as not bound.
    const auto bound = db.Query("SELECT union_id FROM players WHERE id = ?", {ctx.Player().id});
    if (bound.empty() || bound[0][0].Text().empty()) return Refuse("Bind your WeChat account before cashing out.");
  }
  const std::int64_t cents = steps[static_cast<std::size_t>(type - 1)];
  // An empty balance means the payout row was written but the cash could not be taken; the
  // refusal's false flag discards that row.
  const auto balance = ScratchPayouts::Request(db, ctx.Player().id, cents, ctx.now);
  if (!balance) return Refuse("Your scratch cash is not enough.");
  auto reply = Replies::Success();
  reply["amount"] = Yuan(balance->cents);
  reply["msgId"] = balance->msgId;
  reply["changeAmountList"] = Json::array({-Yuan(cents)});
  return {reply, true};
}

HandlerResult RedeemRecords(RequestContext& ctx, DbConnection& db) {
  const ServerClock& clock = ctx.services.clock;
  auto reply = Replies::Success();
  // The clock formats the times, so records show server time.
  reply["recordList"] = ScratchPayouts::Records(db, ctx.Player().id, ctx.services.config.recordLimit,
                                                [&](std::int64_t t) { return clock.Format(t); });
  return {reply, false};
}

HandlerResult RankingList(RequestContext& ctx, DbConnection& db) {
  const int type = static_cast<int>(ctx.Int("rankingType"));
  if (type != kRankingToday && type != kRankingYesterday)
    return {Replies::Error(Replies::kRefused, "no such ranking"), false};
  const std::int64_t today = ctx.services.clock.Day(ctx.now);
  auto reply = Replies::Success();
  reply["rankingType"] = type;
  // Yesterday is the server day before the current one. Without start and stop the first 50 places
  // are asked for, and Ranking cuts the range to its own limit.
  Merge(reply, BookOf(ctx).Ranking(db, ctx.Player().id, type == kRankingToday ? today : today - 1,
                                   ctx.IntOr("start", 0), ctx.IntOr("stop", 49), ctx.BoolOr("reverse", true)));
  return {reply, false};
}

}  // namespace

void ScratchEndpoints::Register(RouteTable& routes) {
  // Routes marked readOnly belong to handlers that return false; a handler that starts writing
  // must lose the mark and return true.
  routes.Add(Route{.path = "/getscratchdata.php", .needsSession = true, .dbHandler = ScratchData, .readOnly = true});
  routes.Add(Route{.path = "/scratchcard.php", .needsSession = true, .dbHandler = ScratchCard});
  routes.Add(Route{.path = "/claimscratchprize.php", .needsSession = true, .dbHandler = ClaimPrize});
  routes.Add(Route{.path = "/redeemscratch.php", .needsSession = true, .dbHandler = RedeemScratch});
  routes.Add(Route{.path = "/getredeemscratchrecord.php", .needsSession = true, .dbHandler = RedeemRecords,
                   .readOnly = true});
  // The rankings are shared: the firecracker ones are the scratch cards',
  // every other type goes to the handler registered before.
  DbHandler other;
  // The earlier handler is copied before the path is added again. If there is none, all types go
  // to RankingList, which refuses the ones it does not know.
  if (const Route* earlier = routes.Find("/getrankinglist.php")) other = earlier->dbHandler;
  routes.Add(Route{.path = "/getrankinglist.php",
                   .needsSession = true,
                   .dbHandler =
                       [other](RequestContext& ctx, DbConnection& db) -> HandlerResult {
                         // A missing type counts as 0 and so goes to the earlier handler when
                         // there is one.
                         const auto type = ctx.IntOr("rankingType", 0);
                         if (type == kRankingToday || type == kRankingYesterday || !other) return RankingList(ctx, db);
                         return other(ctx, db);
                       },
                   .readOnly = true});
}

}  // namespace wsserver
