/*
 * Answers the daily puzzle's requests by building a DailyBook over the configured rules and the
 * server clock, running it on the connection handed in and wrapping its JSON in a reply. Refusals
 * meant for the player carry a message, while a solve time out of range is reported as a bad
 * field. The second value of a result is true only on the paths that may have written: a start and
 * a newly recorded solve.
 */
#include "server/daily/DailyEndpoints.h"

#include "server/config/EconomyConfig.h"
#include "server/daily/DailyBook.h"
#include "server/economy/ServerClock.h"
#include "server/http/RouteTable.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// The book holds references to the rules and the clock, so it is cheap to build per request but
// must not outlive the services behind ctx.
DailyBook BookOf(const RequestContext& ctx) {
  return DailyBook(ctx.services.config.daily, ctx.services.clock);
}

// A refusal the client shows as it stands.
Json Refusal(const std::string& message) {
  auto reply = Replies::Error(Replies::kMessage, message);
  reply["retCode"] = Replies::kMessage;
  return reply;
}

Json WithSuccess(Json data) {
  auto reply = Replies::Success();
  // Fields land at the top level of the reply, and one with a name already present there replaces
  // it.
  for (const auto& [k, v] : data.items()) reply[k] = v;
  return reply;
}

HandlerResult Today(RequestContext& ctx, DbConnection& db) {
  return {WithSuccess(BookOf(ctx).Today(db, ctx.Player().id, ctx.now)), false};
}

HandlerResult Start(RequestContext& ctx, DbConnection& db) {
  const DailyBook book = BookOf(ctx);
  // DailyBook::Start returns silently when the puzzle is disabled, so the refusal has to come from
  // here.
  if (!ctx.services.config.daily.enabled) return {Refusal("There is no daily puzzle."), false};
  book.Start(db, ctx.Player().id, ctx.now);
  return {WithSuccess(book.Today(db, ctx.Player().id, ctx.now)), true};
}

HandlerResult Solve(RequestContext& ctx, DbConnection& db) {
  const std::int64_t day = ctx.Int("day");
  const std::int64_t seconds = ctx.Int("seconds");
  const DailyBook book = BookOf(ctx);
  const auto result = book.Solve(db, ctx.Player().id, day, seconds, ctx.now);
  switch (result.outcome) {
    case DailySolveOutcome::Solved:
    case DailySolveOutcome::AlreadySolved:
      break;
    case DailySolveOutcome::Disabled:
      return {Refusal("There is no daily puzzle."), false};
    case DailySolveOutcome::OtherDay:
      return {Refusal("That daily puzzle is over; today's puzzle is ready."), false};
    case DailySolveOutcome::NotStarted:
      return {Refusal("Today's puzzle was not started on this account."), false};
    case DailySolveOutcome::BadTime:
      return {Replies::Error(Replies::kBadField, "seconds"), false};
  }
  auto reply = WithSuccess(book.Today(db, ctx.Player().id, ctx.now));
  // A repeated solve also gets a success reply, with the time stored first; recorded is what tells
  // the two cases apart.
  reply["recorded"] = result.outcome == DailySolveOutcome::Solved;
  return {reply, result.outcome == DailySolveOutcome::Solved};
}

HandlerResult Ranking(RequestContext& ctx, DbConnection& db) {
  // DailyBook::Ranking does not look at the enabled switch itself.
  if (!ctx.services.config.daily.enabled) return {Refusal("There is no daily puzzle."), false};
  return {WithSuccess(BookOf(ctx).Ranking(db, ctx.Player().id, ctx.now)), false};
}

}  // namespace

void DailyEndpoints::Register(RouteTable& routes) {
  routes.Add(Route{.path = "/dailypuzzle.php", .needsSession = true, .dbHandler = Today, .readOnly = true});
  routes.Add(Route{.path = "/dailystart.php", .needsSession = true, .dbHandler = Start});
  routes.Add(Route{.path = "/dailysolve.php", .needsSession = true, .dbHandler = Solve});
  routes.Add(
      Route{.path = "/dailyranking.php", .needsSession = true, .dbHandler = Ranking, .readOnly = true});
}

}  // namespace wsserver
