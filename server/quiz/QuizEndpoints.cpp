/*
 * Serves the four quiz requests by passing them to a QuizBook and shaping its answers into
 * replies. Each handler starts from a success reply, merges the book's fields into it and returns
 * it with a flag, which is true only on the two paths that succeed after writing. Refused
 * submissions become messages for the player.
 */
#include "server/quiz/QuizEndpoints.h"

#include "server/config/EconomyConfig.h"
#include "server/economy/ServerClock.h"
#include "server/http/RouteTable.h"
#include "server/quiz/QuizBook.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// The book keeps references to the configuration and the clock, so it costs little to build per
// request but must not outlive them.
QuizBook BookOf(const RequestContext& ctx) {
  return QuizBook(ctx.services.config.quiz, ctx.services.clock);
}

// A refusal the client shows as it stands.
Json Refusal(const std::string& message) {
  auto reply = Replies::Error(Replies::kMessage, message);
  reply["retCode"] = Replies::kMessage;
  return reply;
}

// Copies the top-level fields; a key already in the target is overwritten.
void Merge(Json& into, const Json& from) {
  for (const auto& [k, v] : from.items()) into[k] = v;
}

HandlerResult QuizData(RequestContext& ctx, DbConnection& db) {
  auto reply = Replies::Success();
  Merge(reply, BookOf(ctx).Data(db, ctx.Player().id, ctx.now));
  return {reply, false};
}

// Takes characters 11 to 15 of the formatted time, which relies on a "YYYY-MM-DD HH:MM:SS" layout.
// A text shorter than 11 characters would make substr throw.
std::string HourMinute(const ServerClock& clock, std::int64_t t) {
  return clock.Format(t).substr(11, 5);
}

HandlerResult SubmitNumber(RequestContext& ctx, DbConnection& db) {
  const std::int64_t number = ctx.Int("number");
  const auto& rules = ctx.services.config.quiz;
  const QuizBook book = BookOf(ctx);
  const auto result = book.Submit(db, ctx.Player().id, number, ctx.now);
  // Only Submitted leaves the switch; the other outcomes return a refusal with false, although
  // Submit may already have changed rows by then.
  switch (result.outcome) {
    case QuizSubmitOutcome::Submitted:
      break;
    case QuizSubmitOutcome::Disabled:
      return {Refusal("The quiz is not running."), false};
    case QuizSubmitOutcome::BadNumber:
      return {Refusal("Pick a number from 0 to " + std::to_string(rules.maxNumber) + "."), false};
    case QuizSubmitOutcome::Closed:
      // During the break TermAt still yields the closed term, so its nextAt is the coming opening.
      return {Refusal("This term is closed. The next term opens at " +
                      HourMinute(ctx.services.clock, book.TermAt(ctx.now).nextAt) + "."),
              false};
    case QuizSubmitOutcome::OutOfTimes:
      return {Refusal("Out of times."), false};
    case QuizSubmitOutcome::NotEnoughPoints:
      return {Refusal("Not enough points!"), false};
  }
  auto reply = Replies::Success();
  reply["score"] = result.balance.score;
  reply["msgId"] = result.balance.msgId;
  reply["changeScoreList"] = Json::array({-rules.cost});
  // Read after Submit on the same connection, so the number list, the bars and the pool already
  // include this entry.
  Merge(reply, book.Data(db, ctx.Player().id, ctx.now));
  return {reply, true};
}

HandlerResult WinningRecord(RequestContext& ctx, DbConnection& db) {
  const bool isSelf = ctx.BoolOr("isSelf", false);
  const QuizBook book = BookOf(ctx);
  const int limit = ctx.services.config.recordLimit;
  auto reply = Replies::Success();
  // A player's own record carries only recordList; the general one also has the totals.
  Merge(reply, isSelf ? book.PlayerWins(db, ctx.Player().id, limit) : book.Winners(db, limit));
  return {reply, false};
}

HandlerResult SettlePreGuess(RequestContext& ctx, DbConnection& db) {
  auto result = BookOf(ctx).TakeResult(db, ctx.Player().id);
  // Happens when the player has no unseen settled term, for example on a repeated call.
  if (!result) return {Replies::Error(Replies::kRefused, "no settled term to show"), false};
  auto reply = Replies::Success();
  Merge(reply, *result);
  // The balance after the term's payout, so that the winner's game shows the prize at once.
  const auto balance = db.Query("SELECT score, msg_id FROM players WHERE id = ?", {ctx.Player().id});
  if (!balance.empty()) {
    reply["score"] = balance[0][0].Int();
    reply["msgId"] = balance[0][1].Int();
    // A term without a winner has playerId 0, which does not match the player's own id.
    const bool won =
        result->contains("playerId") && (*result)["playerId"].get<std::int64_t>() == ctx.Player().id;
    // Losers get an empty list, because the term's outcome changed nothing in their score.
    reply["changeScoreList"] = won ? Json::array({(*result)["prize"]}) : Json::array();
  }
  return {reply, true};
}

}  // namespace

// The two routes marked readOnly only run queries. The settlement request stays unmarked although
// it looks like a read, because TakeResult sets the seen marks.
void QuizEndpoints::Register(RouteTable& routes) {
  routes.Add(
      Route{.path = "/getguessdata.php", .needsSession = true, .dbHandler = QuizData, .readOnly = true});
  routes.Add(Route{.path = "/submitnumber.php", .needsSession = true, .dbHandler = SubmitNumber});
  routes.Add(Route{.path = "/getguesswinningrecord.php",
                   .needsSession = true,
                   .dbHandler = WinningRecord,
                   .readOnly = true});
  routes.Add(Route{.path = "/settlepreguess.php", .needsSession = true, .dbHandler = SettlePreGuess});
}

}  // namespace wsserver
