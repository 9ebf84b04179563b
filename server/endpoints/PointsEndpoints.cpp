/*
 * Handles reported game events and the task list. An event passes through the red-packet rules
 * first, then the configured event rule, the daily tasks, and last the voucher and invite hooks.
 * The steps share one database connection, and balance and gains are handed from payer to payer,
 * so the reply shows the final balance and the amounts collected on the way. TaskList only reads.
 */
#include "server/endpoints/PointsEndpoints.h"

#include "server/config/EconomyConfig.h"
#include "server/economy/Ledger.h"
#include "server/economy/ServerClock.h"
#include "server/economy/TaskBook.h"
#include "server/economy/TierList.h"
#include "server/http/RouteTable.h"
#include "server/redpacket/LevelPrizeEndpoints.h"
#include "server/share/InviteEndpoints.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// Counts one more use of a daily counter; false once the limit is reached.
bool CountToday(DbConnection& db, std::int64_t playerId, std::int64_t day, const std::string& name,
                std::int64_t limit) {
  // Counting and checking in one statement keeps parallel requests within the limit. With a limit
  // of 3 the calls return counts 1, 2 and 3; the fourth updates nothing and returns no row. The
  // first insert is not checked, so limit must be at least 1.
  const auto rows = db.Query(
      "INSERT INTO counters (player_id, day, name, count) VALUES (?, ?, ?, 1) "
      "ON CONFLICT (player_id, day, name) DO UPDATE SET count = counters.count + 1 "
      "WHERE counters.count < ? RETURNING count",
      {playerId, day, name, limit});
  return !rows.empty();
}

HandlerResult Event(RequestContext& ctx, DbConnection& db) {
  // The amounts are the server's; of the client's numbers only the event id counts.
  const int targetType = static_cast<int>(ctx.Int("targetType"));
  const int targetId = static_cast<int>(ctx.Int("targetId"));
  const std::int64_t targetExtra = ctx.Int("targetExtra");
  (void)ctx.Int("finishCount");
  const auto& config = ctx.services.config;
  const auto& player = ctx.Player();
  const std::int64_t day = ctx.services.clock.Day(ctx.now);

  Balance balance{player.score, player.msgId};
  std::vector<std::int64_t> gains;
  // The red-packet events are paid by their own rules; targetExtra only says which offer is claimed.
  const auto own = RedPacketEvents::Apply(ctx, db, targetType, targetId, targetExtra, balance, gains);
  if (own.outcome == RedPacketEvents::Outcome::Refused)
    return {Replies::Error(Replies::kRefused, own.message), false};
  // An event the red-packet rules took over gets no rule here, so it does not earn the configured
  // points as well.
  const EventRule* rule =
      own.outcome == RedPacketEvents::Outcome::NotOurs ? config.FindEvent(targetType, targetId) : nullptr;
  if (rule && rule->points > 0) {
    const std::string counter = "event:" + std::to_string(targetType) + ":" + std::to_string(targetId);
    // A dailyLimit of 0 means no limit, and the short circuit then leaves the counters table
    // alone.
    if (rule->dailyLimit == 0 || CountToday(db, player.id, day, counter, rule->dailyLimit)) {
      // The empty reference lets the ledger make a unique one, since the same event may be paid
      // many times.
      if (auto b = Ledger::Apply(db, player.id, rule->points, LedgerKind::kEvent, targetId, "", ctx.now)) {
        balance = *b;
        gains.push_back(rule->points);
      }
    }
  }
  // Marks where task prizes start, so that event points alone do not cause the task list to be
  // sent.
  const std::size_t before = gains.size();
  ctx.services.tasks.Progress(db, player.id, day, targetType, targetId, ctx.now, gains, balance);
  const bool vouchersGranted = RedPacketEvents::TasksProgressed(ctx, db, targetType, targetId);
  InviteEndpoints::EventReported(ctx, db, targetType, targetId);

  auto reply = Replies::Success();
  reply["score"] = balance.score;
  reply["msgId"] = balance.msgId;
  // The list is [0], not empty, when nothing was paid.
  reply["changeScoreList"] = gains.empty() ? Json::array({0}) : Json(gains);
  if (gains.size() != before || vouchersGranted)
    reply["taskList"] = ctx.services.tasks.List(db, player.id, day);
  if (vouchersGranted) reply["redpacketList"] = TierList::Build(db, config, player.id);
  return {reply, true};
}

HandlerResult TaskList(RequestContext& ctx, DbConnection& db) {
  const auto& player = ctx.Player();
  auto reply = Replies::Success();
  reply["score"] = player.score;
  reply["msgId"] = player.msgId;
  reply["changeScoreList"] = Json::array();
  reply["taskList"] = ctx.services.tasks.List(db, player.id, ctx.services.clock.Day(ctx.now));
  return {reply, false};
}

}  // namespace

void PointsEndpoints::Register(RouteTable& routes) {
  routes.Add(Route{"/event.php", true, false, Event, {}});
  routes.Add(
      Route{.path = "/updateevent.php", .needsSession = true, .dbHandler = TaskList, .readOnly = true});
  LevelPrizeEndpoints::Register(routes);
}

}  // namespace wsserver
