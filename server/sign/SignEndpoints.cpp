/*
 * Answers the four sign-in requests by combining the configured rules, the counters in SignBook
 * and the ledger. The two data requests return the current lists. The two signing requests look up
 * the slot or task, check its state, record the sign and then reply with a freshly read list. Most
 * refusals carry that list too, so the client can correct its view. The second value of a
 * HandlerResult is true only where a sign was recorded.
 */
#include "server/sign/SignEndpoints.h"

#include "server/config/EconomyConfig.h"
#include "server/db/DbError.h"
#include "server/economy/Ledger.h"
#include "server/economy/ServerClock.h"
#include "server/economy/TierList.h"
#include "server/http/RouteTable.h"
#include "server/redpacket/VideoCredits.h"
#include "server/sign/SignBook.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kLedgerSign = "sign";
// The values the client sends as mode; Sign rejects others as a field error.
constexpr int kModeSign = 0, kModeMakeUp = 1;

struct Today {
  std::int64_t day, second;
};

// Both parts come from the one request time, so a request near midnight cannot pair one day with
// the second of another.
Today TodayOf(const RequestContext& ctx) {
  return {ctx.services.clock.Day(ctx.now), ctx.services.clock.SecondOfDay(ctx.now)};
}

HandlerResult SignData(RequestContext& ctx, DbConnection& db) {
  const auto t = TodayOf(ctx);
  auto reply = Replies::Success();
  reply["signList"] = SignBook::SlotList(db, ctx.services.config.sign, ctx.Player().id, t.day, t.second);
  return {reply, false};
}

HandlerResult RefuseWithList(RequestContext& ctx, DbConnection& db, const std::string& message) {
  const auto t = TodayOf(ctx);
  auto reply = Replies::Error(Replies::kMessage, message);
  reply["signList"] = SignBook::SlotList(db, ctx.services.config.sign, ctx.Player().id, t.day, t.second);
  return {reply, false};
}

HandlerResult Sign(RequestContext& ctx, DbConnection& db) {
  const auto& rules = ctx.services.config.sign;
  const std::int64_t signId = ctx.Int("signId");
  const std::int64_t mode = ctx.Int("mode");
  if (mode != kModeSign && mode != kModeMakeUp) throw FieldError("mode");
  // The range is checked before narrowing to int; otherwise 4294967297 could turn into 1 and match
  // slot 1.
  const SignSlot* slot = signId >= INT32_MIN && signId <= INT32_MAX ? rules.FindSlot(static_cast<int>(signId))
                                                                   : nullptr;
  if (!slot) return {Replies::Error(Replies::kRefused, "no such sign-in slot"), false};
  const auto t = TodayOf(ctx);
  const std::int64_t id = ctx.Player().id;
  const auto status = SignBook::Status(db, id, t.day, t.second, *slot);
  const bool makeUp = mode == kModeMakeUp;
  // Each mode accepts exactly one state: a normal sign needs Open, a make-up needs Missed. Slots
  // not yet open or already taken are refused in both modes.
  if (status != (makeUp ? SlotStatus::Missed : SlotStatus::Open))
    return RefuseWithList(ctx, db, makeUp ? "This sign-in cannot be made up." : "This sign-in is not open.");
  // Tested after the status, so a make-up that is refused for its state does not use up a video
  // credit.
  if (makeUp && !VideoCredits::Use(db, id, t.day, rules.makeUpVideoPlace, rules.videoGrace,
                                   ctx.services.config.video.dailyLimit))
    return RefuseWithList(ctx, db, "Watch a video to make up this sign-in.");
  // The status above was only a read; Take makes the final decision. It must come before the
  // ledger entry so that a slot found taken here pays nothing.
  if (!SignBook::Take(db, id, t.day, *slot, makeUp)) return RefuseWithList(ctx, db, "Already signed in.");

  const std::int64_t prize = makeUp ? slot->repPrize : slot->prize;
  // With a prize of 0 no ledger entry is made and the reply carries the player's present balance.
  Balance balance{ctx.Player().score, ctx.Player().msgId};
  if (prize > 0) {
    auto b = Ledger::Apply(db, id, prize, kLedgerSign, slot->signId, "", ctx.now);
    // The slot is already marked by now, so a missing balance raises an error instead of reporting
    // success without the prize.
    if (!b) throw DbError("sign: the player's balance is gone");
    balance = *b;
  }
  auto reply = Replies::Success();
  reply["score"] = balance.score;
  reply["msgId"] = balance.msgId;
  reply["changeScoreList"] = Json::array({prize});
  // Read again after Take, so the slot appears as signed or made up.
  reply["signList"] = SignBook::SlotList(db, rules, id, t.day, t.second);
  return {reply, true};
}

HandlerResult CashSignData(RequestContext& ctx, DbConnection& db) {
  const auto& rules = ctx.services.config.sign;
  const auto t = TodayOf(ctx);
  const std::int64_t id = ctx.Player().id;
  auto reply = Replies::Success();
  reply["signList"] = SignBook::CashList(db, rules, id, t.day);
  reply["redpacketList"] = TierList::Build(db, ctx.services.config, id);
  reply["isTodaySigned"] = SignBook::CashSignedToday(db, rules, id, t.day);
  return {reply, false};
}

HandlerResult CashSign(RequestContext& ctx, DbConnection& db) {
  const auto& rules = ctx.services.config.sign;
  const std::int64_t signId = ctx.Int("signId");
  const CashSignTask* task =
      signId >= INT32_MIN && signId <= INT32_MAX ? rules.FindCashTask(static_cast<int>(signId)) : nullptr;
  if (!task) return {Replies::Error(Replies::kRefused, "no such cash sign-in task"), false};
  const auto t = TodayOf(ctx);
  const std::int64_t id = ctx.Player().id;
  // Reads the list and today's flag when called, so each refusal describes the state at that
  // moment.
  const auto refuse = [&](const std::string& message) -> HandlerResult {
    auto reply = Replies::Error(Replies::kMessage, message);
    reply["signList"] = SignBook::CashList(db, rules, id, t.day);
    reply["isTodaySigned"] = SignBook::CashSignedToday(db, rules, id, t.day);
    return {reply, false};
  };
  if (SignBook::CashTaskLocked(db, rules, *task, id))
    return refuse("Complete the cash sign-in before this one first.");
  // Refusing a finished task here keeps it from using up the player's single cash sign of the day.
  if (SignBook::CashTaskComplete(db, *task, id)) return refuse("This cash sign-in is complete.");
  if (!SignBook::CashSign(db, id, t.day, *task)) return refuse("Already signed in today.");
  auto reply = Replies::Success();
  reply["signList"] = SignBook::CashList(db, rules, id, t.day);
  // No lookup is needed, as CashSign has just set the daily counter.
  reply["isTodaySigned"] = true;
  return {reply, true};
}

}  // namespace

// The data routes are declared readOnly; a handler that starts writing must lose that flag.
void SignEndpoints::Register(RouteTable& routes) {
  routes.Add(Route{.path = "/getsigndata.php", .needsSession = true, .dbHandler = SignData, .readOnly = true});
  routes.Add(Route{.path = "/sign.php", .needsSession = true, .dbHandler = Sign});
  routes.Add(
      Route{.path = "/getcashsigndata.php", .needsSession = true, .dbHandler = CashSignData, .readOnly = true});
  routes.Add(Route{.path = "/cashsign.php", .needsSession = true, .dbHandler = CashSign});
}

}  // namespace wsserver
