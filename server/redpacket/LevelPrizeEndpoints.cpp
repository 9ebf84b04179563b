/*
 * Answers the level-prize and voucher requests and decides what the red-packet events pay.
 * Register binds the three request handlers to their paths, while RedPacketEvents::Apply sends an
 * event to a helper by its target id. A helper writes balance and gains only once something is
 * paid, so on a refusal the caller's values stay as they were. The order inside the helpers
 * matters: a video credit is taken first, then the daily count, then the ledger entry. Counters
 * and ledger share the caller's DbConnection, and the day is derived from ctx.now throughout.
 */
#include "server/redpacket/LevelPrizeEndpoints.h"

#include <random>

#include "core/Log.h"
#include "server/config/EconomyConfig.h"
#include "server/db/DbError.h"
#include "server/economy/ServerClock.h"
#include "server/economy/TierList.h"
#include "server/http/RouteTable.h"
#include "server/redpacket/DayCounter.h"
#include "server/redpacket/LevelPrizeBook.h"
#include "server/redpacket/VideoCredits.h"
#include "server/redpacket/VoucherBook.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kFinishCount = 100;
constexpr int kRandomRed = 2005, kOneRedpacket = 2007, kWatchCrossVideo = 2010;
constexpr int kTaskCompleted = 1;

// Day and time both come from ctx.now, so the daily limit and the appearance interval are judged
// at the same moment, even when a request arrives around the change of day.
LevelPrizeBook::Player PlayerOf(const RequestContext& ctx) {
  return {ctx.Player().id, ctx.services.clock.Day(ctx.now), ctx.now, ctx.services.config.video.dailyLimit};
}

int TypeField(const RequestContext& ctx) {
  const std::int64_t type = ctx.Int("type");
  // Bounds the value before it is narrowed to int. A number in range that is not configured passes
  // here and is left to LevelPrizeBook to answer.
  if (type < 0 || type > 1000) throw FieldError("type");
  return static_cast<int>(type);
}

HandlerResult LevelPrizeData(RequestContext& ctx, DbConnection& db) {
  const auto& rules = ctx.services.config.redpacket;
  const int type = TypeField(ctx);
  auto reply = Replies::Success();
  reply["prizeList"] = LevelPrizeBook(rules).List(db, PlayerOf(ctx), type);
  reply["minAppearInterval"] = rules.minAppearInterval;
  reply["maxAppearInterval"] = rules.maxAppearInterval;
  return {reply, false};
}

HandlerResult ClaimLevelPrize(RequestContext& ctx, DbConnection& db) {
  const std::int64_t prizeId = ctx.Int("prizeId");
  const int type = TypeField(ctx);
  // Checked at 64 bits before the cast below: 4294967297 would otherwise wrap to 1 and could match
  // the prize on offer.
  if (prizeId < INT32_MIN || prizeId > INT32_MAX) throw FieldError("prizeId");
  const LevelPrizeBook book(ctx.services.config.redpacket);
  const auto player = PlayerOf(ctx);
  const auto paid = book.Pay(db, player, type, static_cast<int>(prizeId), true);
  if (paid.outcome != LevelPrizeOutcome::Paid) {
    auto reply = Replies::Error(Replies::kRefused, ToString(paid.outcome));
    // The refusal carries the current list as well, so the client can correct what it shows
    // without a second request.
    reply["prizeList"] = book.List(db, player, type);
    return {reply, false};
  }
  auto reply = Replies::Success();
  // Has to run after Pay, so that the list reflects the payment just made.
  reply["prizeList"] = book.List(db, player, type);
  reply["score"] = paid.balance.score;
  reply["msgId"] = paid.balance.msgId;
  reply["changeScoreList"] = Json::array({paid.prize});
  return {reply, true};
}

using Result = RedPacketEvents::Result;
using Outcome = RedPacketEvents::Outcome;

Result Refuse(std::string message) {
  return {Outcome::Refused, std::move(message)};
}

// Counts one paying report of the event against its configured daily limit.
bool WithinDailyLimit(RequestContext& ctx, DbConnection& db, int targetId) {
  // An event without a rule passes limit 0, the value VideoCredits::Count also uses for its watch
  // counter. A true result has already used up one of the day's reports, so call this after the
  // checks that can still refuse the claim.
  const EventRule* rule = ctx.services.config.FindEvent(kFinishCount, targetId);
  const std::int64_t limit = rule ? rule->dailyLimit : 0;
  return DayCounter::Increment(db, ctx.Player().id, ctx.services.clock.Day(ctx.now),
                               "redpacket:" + std::to_string(targetId), limit) > 0;
}

// Touches balance and gains only after the ledger has accepted the amount; on false both are
// unchanged and the caller decides how to answer.
bool Credit(RequestContext& ctx, DbConnection& db, std::int64_t amount, int targetId, Balance& balance,
            std::vector<std::int64_t>& gains) {
  auto b = Ledger::Apply(db, ctx.Player().id, amount, LedgerKind::kEvent, targetId, "", ctx.now);
  if (!b) return false;
  balance = *b;
  gains.push_back(amount);
  return true;
}

// Success consumes a credit, so call it once per reward and only for a reward that needs a video.
bool UseVideo(RequestContext& ctx, DbConnection& db, const std::string& place) {
  const auto& config = ctx.services.config;
  return VideoCredits::Use(db, ctx.Player().id, ctx.services.clock.Day(ctx.now), place,
                           config.redpacket.videoGrace, config.video.dailyLimit);
}

Result LevelUpRedPacket(RequestContext& ctx, DbConnection& db, Balance& balance,
                        std::vector<std::int64_t>& gains) {
  // Pays whatever prize of levelEventType is on offer: the event names no prize id and the
  // appearance interval is not applied. Pay returns the new balance itself, so the gain is
  // recorded directly; going through Credit would pay it a second time.
  const LevelPrizeBook book(ctx.services.config.redpacket);
  const auto paid =
      book.Pay(db, PlayerOf(ctx), ctx.services.config.redpacket.levelEventType, std::nullopt, false);
  if (paid.outcome != LevelPrizeOutcome::Paid) return Refuse(ToString(paid.outcome));
  balance = paid.balance;
  gains.push_back(paid.prize);
  return {Outcome::Handled, ""};
}

Result RandomRedPacket(RequestContext& ctx, DbConnection& db, std::int64_t extra, Balance& balance,
                       std::vector<std::int64_t>& gains) {
  const auto& config = ctx.services.config;
  const auto& rules = config.redpacket;
  const TaskRule* task = nullptr;
  for (const auto& t : config.tasks)
    if (t.taskId == rules.randomTaskId) task = &t;
  if (!task || task->prize <= 0) return Refuse("no random red packet is offered");
  const auto status = db.Query("SELECT status FROM tasks WHERE player_id = ? AND day = ? AND task_id = ?",
                               {ctx.Player().id, ctx.services.clock.Day(ctx.now), task->taskId});
  // A completed task closes the offer for the rest of the day. No row for today means the task is
  // not completed, so the claim goes on.
  if (!status.empty() && status[0][0].Int() == kTaskCompleted)
    return Refuse("no random red packet is offered");

  if (extra < 0) {
    // A raid coupon (one, or two after a video); coupons are not kept here, so nothing is credited.
    if (extra != -1 && extra != -2) return Refuse("the random red packet offers one or two coupons");
    // Only the double claim needs a video; -1 goes straight to the daily count. Coupon and point
    // claims share the kRandomRed counter, so taking one kind leaves fewer of the other.
    if (extra == -2 && !UseVideo(ctx, db, rules.randomVideoPlace)) return Refuse("no counted video backs x2");
    if (!WithinDailyLimit(ctx, db, kRandomRed)) return Refuse("all random red packets of today are taken");
    return {Outcome::Handled, ""};
  }
  // The client's number only selects single or double and is not itself the amount paid. With a
  // task prize of 500, 1 to 500 pays 500, 501 to 1000 pays 1000 after a video credit, and 0 or
  // 1001 is refused.
  if (extra == 0 || extra > 2 * task->prize)
    return Refuse("the random red packet does not offer this amount");
  const int multiple = extra > task->prize ? 2 : 1;
  if (multiple == 2 && !UseVideo(ctx, db, rules.randomVideoPlace)) return Refuse("no counted video backs x2");
  if (!WithinDailyLimit(ctx, db, kRandomRed)) return Refuse("all random red packets of today are taken");
  if (!Credit(ctx, db, task->prize * multiple, kRandomRed, balance, gains)) return Refuse("not paid");
  return {Outcome::Handled, ""};
}

Result OneYuanRedPacket(RequestContext& ctx, DbConnection& db, Balance& balance,
                        std::vector<std::int64_t>& gains) {
  if (!UseVideo(ctx, db, ctx.services.config.redpacket.oneYuanVideoPlace))
    return Refuse("no counted video backs the one-yuan red packet");
  const EventRule* rule = ctx.services.config.FindEvent(kFinishCount, kOneRedpacket);
  // The conditions are ordered so that the daily count is used only when there are points to pay.
  // Without a rule, without points or past the limit the event still counts as handled, with no
  // gain; only a missing video refuses it.
  if (rule && rule->points > 0 && WithinDailyLimit(ctx, db, kOneRedpacket))
    (void)Credit(ctx, db, rule->points, kOneRedpacket, balance, gains);
  return {Outcome::Handled, ""};
}

std::int64_t DrawVoucherPoints(const RedPacketRules& rules) {
  // One engine per thread, seeded on first use, needs no lock between request threads. Both ends
  // of the range can be drawn, and the distribution requires min <= max, which the configuration
  // parser enforces.
  thread_local std::mt19937_64 engine{std::random_device{}()};
  return std::uniform_int_distribution<std::int64_t>(rules.voucherMinPoints, rules.voucherMaxPoints)(engine);
}

// Turns one voucher into points the server draws; the client names no amount.
HandlerResult ExchangeVoucher(RequestContext& ctx, DbConnection& db) {
  const auto& player = ctx.Player();
  // Spend is check and removal in one statement; a separate look at the number held would let two
  // requests pass on the same voucher.
  if (!VoucherBook::Spend(db, player.id))
    return {Replies::Error(Replies::kRefused, "no red-packet voucher to exchange"), false};
  const std::int64_t points = DrawVoucherPoints(ctx.services.config.redpacket);
  const auto balance =
      Ledger::Apply(db, player.id, points, LedgerKind::kVoucher, VoucherBook::kVoucherType, "", ctx.now);
  // The voucher is already taken at this point, so a failed ledger entry leaves by exception
  // instead of a normal reply.
  if (!balance) throw DbError("voucher exchange: the player's balance is gone");
  auto reply = Replies::Success();
  reply["score"] = balance->score;
  reply["msgId"] = balance->msgId;
  reply["changeScoreList"] = Json::array({points});
  reply["redpacketList"] = TierList::Build(db, ctx.services.config, player.id);
  return {reply, true};
}

}  // namespace

void LevelPrizeEndpoints::Register(RouteTable& routes) {
  routes.Add(Route{"/getlevelprizedata.php", true, false, LevelPrizeData, {}});
  routes.Add(Route{"/claimlevelprize.php", true, false, ClaimLevelPrize, {}});
  routes.Add(Route{"/exchangevoucher.php", true, false, ExchangeVoucher, {}});
}

bool RedPacketEvents::TasksProgressed(RequestContext& ctx, DbConnection& db, int targetType, int targetId) {
  if (targetType != kFinishCount || targetId != kOneRedpacket) return false;
  const auto& rules = ctx.services.config.redpacket;
  if (rules.oneYuanVouchers <= 0) return false;
  const std::int64_t day = ctx.services.clock.Day(ctx.now);
  const auto status = db.Query("SELECT status FROM tasks WHERE player_id = ? AND day = ? AND task_id = ?",
                               {ctx.Player().id, day, rules.oneYuanTaskId});
  // Tested before the grant counter is touched: a report that arrives before the task is completed
  // must not use up the day's single grant.
  if (status.empty() || status[0][0].Int() != kTaskCompleted) return false;
  // One grant per completed task and day, however many reports follow.
  if (DayCounter::Increment(db, ctx.Player().id, day, "vouchergrant:" + std::to_string(rules.oneYuanTaskId),
                            1) == 0)
    return false;
  const std::int64_t held = VoucherBook::Grant(db, ctx.Player().id, rules.oneYuanVouchers);
  wslog::Info("[RedPacketEvents] player " + std::to_string(ctx.Player().id) + " granted " +
              std::to_string(rules.oneYuanVouchers) + " red-packet vouchers, holds " + std::to_string(held));
  return true;
}

RedPacketEvents::Result RedPacketEvents::Apply(RequestContext& ctx, DbConnection& db, int targetType,
                                               int targetId, std::int64_t targetExtra, Balance& balance,
                                               std::vector<std::int64_t>& gains) {
  // An empty Result has the outcome NotOurs, which tells the caller that nothing was checked or
  // paid here. The default case below answers the same way.
  if (targetType != kFinishCount) return {};
  switch (targetId) {
    case kWatchCrossVideo:
      return LevelUpRedPacket(ctx, db, balance, gains);
    case kRandomRed:
      return RandomRedPacket(ctx, db, targetExtra, balance, gains);
    case kOneRedpacket:
      return OneYuanRedPacket(ctx, db, balance, gains);
    default:
      return {};
  }
}

// Counts under the same player, day and place that UseVideo reads, so a video reported before the
// day changes does not back a claim made after it.
void RedPacketEvents::VideoCounted(RequestContext& ctx, DbConnection& db, const std::string& place) {
  VideoCredits::Count(db, ctx.Player().id, ctx.services.clock.Day(ctx.now), place);
}

}  // namespace wsserver
