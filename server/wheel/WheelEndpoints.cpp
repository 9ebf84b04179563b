/*
 * Serves the wheel's data and its spins from the same configured rules and the same three
 * counters. WheelData only reads them; Spin raises them, checks the video and the check code,
 * charges the player, draws and pays. Spin counts before it checks, so a refusal relies on its
 * writes being dropped.
 */
#include "server/wheel/WheelEndpoints.h"

#include "core/Log.h"
#include "server/config/EconomyConfig.h"
#include "server/db/DbError.h"
#include "server/economy/Ledger.h"
#include "server/economy/ServerClock.h"
#include "server/http/RouteTable.h"
#include "server/odds/OddsTable.h"
#include "server/redpacket/DayCounter.h"
#include "server/redpacket/VideoCredits.h"
#include "server/wheel/WheelDraw.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t kLifetime = -1;  // the counters' day of counts that never reset
constexpr std::int64_t kAllPlayers = 0;  // the counters' player of counts over everyone
// One name serves three counts, told apart by player and day: the player's lifetime, the player's
// current day, and everyone's lifetime.
constexpr const char* kSpins = "wheel:spins";
constexpr const char* kLedgerSpin = "wheel";

// The order of the fields matters: Read and Spin fill them by position.
struct Counts {
  std::int64_t rotate = 0, daily = 0, all = 0;
};

Counts Read(RequestContext& ctx, DbConnection& db) {
  const std::int64_t id = ctx.Player().id;
  return {DayCounter::Get(db, id, kLifetime, kSpins),
          DayCounter::Get(db, id, ctx.services.clock.Day(ctx.now), kSpins),
          DayCounter::Get(db, kAllPlayers, kLifetime, kSpins)};
}

void PutCounts(Json& reply, const Counts& c) {
  reply["rotateCount"] = c.rotate;
  reply["dailyRotateCount"] = c.daily;
  reply["allPlayersRotateCount"] = c.all;
}

HandlerResult WheelData(RequestContext& ctx, DbConnection& db) {
  const auto& rules = ctx.services.config.wheel;
  auto reply = Replies::Success();
  PutCounts(reply, Read(ctx, db));
  reply["wheelEnabled"] = rules.enabled;
  if (rules.enabled) {
    // The same weights the spins are drawn with.
    reply["prizeList"] = OddsTable::Wheel(rules)["prizes"];
    reply["dailyRotateCountLimit"] = rules.dailyLimit;
    reply["spinCost"] = rules.spinCost;
    reply["videoEvery"] = rules.videoEvery;
  }
  return {reply, false};
}

// The false drops what the request wrote, so Spin can refuse after raising a counter or using up a
// video.
HandlerResult Refuse(int status, const std::string& message) {
  return {Replies::Error(status, message), false};
}

HandlerResult Spin(RequestContext& ctx, DbConnection& db) {
  const auto& config = ctx.services.config;
  const auto& rules = config.wheel;
  const std::int64_t seccode = ctx.Int("seccode");
  if (!rules.enabled) return Refuse(Replies::kRefused, "the wheel is closed");
  const std::int64_t id = ctx.Player().id;
  const std::int64_t day = ctx.services.clock.Day(ctx.now);

  // Every step below either holds or the whole spin is rolled back; the
  // conditional counter update keeps racing spins from sharing the last one.
  const std::int64_t daily = DayCounter::Increment(db, id, day, kSpins, rules.dailyLimit);
  if (daily == 0) return Refuse(Replies::kMessage, rules.limitTip);
  // Spins made earlier today. With videoEvery 4 the fifth spin has 4 behind it and needs a video,
  // as does the ninth; the first has 0 and is exempt.
  const std::int64_t before = daily - 1;
  if (rules.videoEvery > 0 && before > 0 && before % rules.videoEvery == 0 &&
      !VideoCredits::Use(db, id, day, rules.videoPlace, rules.videoGrace, config.video.dailyLimit))
    return Refuse(Replies::kMessage, rules.videoTip);
  const std::int64_t rotate = DayCounter::Increment(db, id, kLifetime, kSpins, 0);
  // rotate already includes this spin, so the code is checked against the count before it, the one
  // WheelData reported to the client.
  if (seccode != rules.Seccode(rotate - 1)) return Refuse(Replies::kRefused, "the spin check code is wrong");

  // The cost is taken before the draw, so a prize cannot pay for its own spin.
  auto balance = Ledger::Apply(db, id, -rules.spinCost, kLedgerSpin, 0, "", ctx.now);
  if (!balance) return Refuse(Replies::kMessage, rules.pointsTip);
  const auto& prize = rules.prizes[WheelDraw::Draw(rules, WheelDraw::ServerEngine())];
  // A prize of 0 books no second ledger row; the reply then carries the balance and msgId of the
  // charge.
  if (prize.prize > 0) {
    balance = Ledger::Apply(db, id, prize.prize, kLedgerSpin, prize.prizeId, "", ctx.now);
    if (!balance) throw DbError("wheel: the player's balance is gone");
  }
  const std::int64_t all = DayCounter::Increment(db, kAllPlayers, kLifetime, kSpins, 0);

  auto reply = Replies::Success();
  PutCounts(reply, {rotate, daily, all});
  reply["score"] = balance->score;
  reply["msgId"] = balance->msgId;
  reply["changeScoreList"] = Json::array({prize.prize});
  reply["prizeId"] = prize.prizeId;
  return {reply, true};
}

}  // namespace

void WheelEndpoints::Register(RouteTable& routes) {
  routes.Add(Route{.path = "/getwheeldata.php", .needsSession = true, .dbHandler = WheelData, .readOnly = true});
  routes.Add(Route{.path = "/rotatewheel.php", .needsSession = true, .dbHandler = Spin});
}

}  // namespace wsserver
