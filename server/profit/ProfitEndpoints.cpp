/*
 * Answers the client's dividend requests: showing the account, claiming gains, trading pieces or
 * invitations for dragons, spinning the bonus wheels, ranking players and cashing out. Handlers
 * that change an account take ProfitBook::Lock before they check anything about it, work on the
 * locked copy and Save it when more than its money changed. The views other than BonusData use
 * Peek or plain queries and take no lock. The boolean beside a reply tells whether the database
 * work is to be kept.
 */
#include "server/profit/ProfitEndpoints.h"

#include <algorithm>
#include <random>

#include "core/Log.h"
#include "server/config/EconomyConfig.h"
#include "server/db/DbError.h"
#include "server/economy/Ledger.h"
#include "server/economy/ServerClock.h"
#include "server/http/RouteTable.h"
#include "server/profit/ProfitBook.h"
#include "server/redpacket/DayCounter.h"
#include "server/wheel/WheelDraw.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kDragonGainType = 10;  // the gain view's picture of a whole dragon
constexpr int kRankingPoint = 1;
constexpr int kRankingRows = 100;  // rows of one ranking page at most
// Added to the ticket type to form the stored tier, so type 3 becomes tier 1003.
constexpr int kDividendTierBase =
    1000;  // dividend cash-outs in the withdrawals table, apart from the cash tiers
constexpr const char* kLedgerWheel = "bonuswheel";

const ProfitRules& Rules(RequestContext& ctx) {
  return ctx.services.config.profit;
}

HandlerResult Closed() {
  return {Replies::Error(Replies::kRefused, "dividends are not offered"), false};
}

// Copies the account's figures over the reply, replacing a key of the same name. It has to run
// after the handler's changes, so that the client gets the new state.
Json WithData(DbConnection& db, RequestContext& ctx, const ProfitAccount& account, Json reply) {
  const auto data = ProfitBook::Data(db, Rules(ctx), ctx.services.clock, account, ctx.now);
  for (const auto& [key, value] : data.items()) reply[key] = value;
  return reply;
}

HandlerResult BonusData(RequestContext& ctx, DbConnection& db) {
  if (!Rules(ctx).enabled) return Closed();
  // Even this view locks, which opens the account on first use and pays back rejected cash-outs.
  // That is why its result is kept and its route is not read-only.
  const auto account = ProfitBook::Lock(db, ctx.Player().id, ctx.now);
  return {WithData(db, ctx, account, Replies::Success()), true};
}

HandlerResult ClaimGain(RequestContext& ctx, DbConnection& db) {
  if (!Rules(ctx).enabled) return Closed();
  auto account = ProfitBook::Lock(db, ctx.Player().id, ctx.now);
  // The order matters: Settle brings the finished minutes into unclaimed, that total is credited
  // to the money, unclaimed is cleared, and Save stores it with the moved marks. Without the Save
  // the same gain could be claimed again.
  ProfitBook::Settle(Rules(ctx), account, ctx.now);
  const std::int64_t gain = account.unclaimed;
  if (gain > 0) {
    if (!ProfitBook::ChangeMoney(db, account, gain, ProfitLedgerKind::kGain, "gain", ctx.now))
      throw DbError("profit: a gain could not be credited");
    account.unclaimed = 0;
  }
  ProfitBook::Save(db, account);
  auto reply = Replies::Success();
  reply["claimedAmount"] = ProfitBook::Yuan(gain);
  return {WithData(db, ctx, account, reply), true};
}

HandlerResult Compound(RequestContext& ctx, DbConnection& db) {
  const auto& rules = Rules(ctx);
  if (!rules.enabled) return Closed();
  auto account = ProfitBook::Lock(db, ctx.Player().id, ctx.now);
  const auto refuse = [&](const std::string& message) {
    Json reply = {{"result", "fail"}, {"retMsg", message}};
    return HandlerResult{WithData(db, ctx, account, reply), false};
  };
  if (ctx.BoolOr("createPiece", false)) return refuse("Dragon pieces are won on the bonus wheels.");
  // Counts the kinds with enough pieces, so one short kind refuses the whole trade: holding 6, 6,
  // 6, 6 and 5 at six per kind gives 4, below the five needed.
  const auto kinds = db.Query("SELECT COUNT(*) FROM profit_pieces WHERE player_id = ? AND count >= ?",
                              {account.playerId, rules.piecesPerKind});
  if (kinds.at(0).at(0).Int() < kPieceKinds)
    return refuse("Six pieces of each of the five kinds are needed to compound a dividend dragon.");
  // The account row is locked, and the conditional update keeps a count from ever going below zero.
  for (int kind = 1; kind <= kPieceKinds; ++kind)
    if (db.Query("UPDATE profit_pieces SET count = count - ? WHERE player_id = ? AND kind = ? AND count >= ? "
                 "RETURNING count",
                 {rules.piecesPerKind, account.playerId, kind, rules.piecesPerKind})
            .empty())
      throw DbError("profit: the pieces changed under a locked account");
  ProfitBook::AddDragon(db, rules, account, "compound", ctx.now);
  ProfitBook::Save(db, account);
  auto reply = Replies::Success();
  reply["type"] = kDragonGainType;
  return {WithData(db, ctx, account, reply), true};
}

HandlerResult ClaimPoint(RequestContext& ctx, DbConnection& db) {
  const auto& rules = Rules(ctx);
  if (!rules.enabled) return Closed();
  auto account = ProfitBook::Lock(db, ctx.Player().id, ctx.now);
  const auto data = ProfitBook::Data(db, rules, ctx.services.clock, account, ctx.now);
  // The progress is capped at 1.0 and gets there once the effective invitations reach
  // sonsPerDragon. It also reads 1.0 after the claim, so pointClaimed has to be tested on its own
  // to stop a second dragon.
  if (account.pointClaimed || data["activeProgress"].get<double>() < 1.0) {
    Json reply = {{"result", "fail"}, {"retMsg", "Invite more effective friends to activate the dragon."}};
    return {WithData(db, ctx, account, reply), false};
  }
  ProfitBook::AddDragon(db, rules, account, "invite", ctx.now);
  // The flag is stored by the same Save as the raised dragon count, so one cannot be kept without
  // the other.
  account.pointClaimed = true;
  ProfitBook::Save(db, account);
  return {WithData(db, ctx, account, Replies::Success()), true};
}

std::int64_t InvitedToday(RequestContext& ctx, DbConnection& db) {
  // Subtracting the seconds passed today gives the start of the server's day; friends bound
  // earlier do not count towards a wheel.
  const std::int64_t dayStart = ctx.now - ctx.services.clock.SecondOfDay(ctx.now);
  return db
      .Query("SELECT COUNT(*) FROM invite_binds WHERE parent_id = ? AND bound_at >= ?",
             {ctx.Player().id, dayStart})
      .at(0)
      .at(0)
      .Int();
}

// The wheel number is part of the counter's name, as in profit:wheel2, so spins on one wheel do
// not use up another's.
std::string SpinCounter(int wheel) {
  return "profit:wheel" + std::to_string(wheel);
}

// A wheel stays at zero until enough friends were invited today. After that the day's spins less
// those used remain: 5 a day with 2 used leaves 3. The floor covers a daily number lowered after
// spins were made.
std::int64_t Usable(RequestContext& ctx, DbConnection& db, const BonusWheel& wheel, std::int64_t invited) {
  if (invited < wheel.sonCount) return 0;
  const std::int64_t used =
      DayCounter::Get(db, ctx.Player().id, ctx.services.clock.Day(ctx.now), SpinCounter(wheel.type));
  return std::max<std::int64_t>(0, wheel.dailySpins - used);
}

HandlerResult WheelData(RequestContext& ctx, DbConnection& db) {
  const auto& rules = Rules(ctx);
  auto reply = Replies::Success();
  reply["bonusWheelEnabled"] = rules.enabled && !rules.wheels.empty();
  reply["activeGotTimes"] = 1;
  const std::int64_t invited = InvitedToday(ctx, db);
  auto prizeList = Json::array(), sons = Json::array(), usable = Json::array();
  // A wheel not offered still gets an empty list in prizeList, so the position tells the type:
  // type 3 sits at index 2. The other two lists carry the type in their entries and leave such
  // wheels out.
  for (int type = 1; type <= 4; ++type) {
    const BonusWheel* wheel = rules.enabled ? rules.FindWheel(type) : nullptr;
    auto cells = Json::array();
    if (wheel) {
      for (const auto& p : wheel->prizes)
        cells.push_back(
            {{"prizeId", p.prizeId}, {"descr", p.descr}, {"prize", {{"cate", p.cate}, {"count", p.count}}}});
      sons.push_back({{"type", type}, {"count", wheel->sonCount}});
      usable.push_back({{"type", type}, {"count", Usable(ctx, db, *wheel, invited)}});
    }
    prizeList.push_back(cells);
  }
  reply["prizeList"] = prizeList;
  reply["sonCountList"] = sons;
  reply["usableCountList"] = usable;
  reply["dailySonCount"] = invited;
  reply["oddsList"] = rules.Odds();
  return {reply, false};
}

// The result says success here and retCode 1 signals the refusal, unlike Compound and Redeem,
// which answer fail.
HandlerResult SpinRefused(const std::string& message) {
  return {Json{{"result", "success"}, {"retCode", 1}, {"retMsg", message}}, false};
}

HandlerResult Spin(RequestContext& ctx, DbConnection& db) {
  const auto& rules = Rules(ctx);
  if (!rules.enabled) return Closed();
  const int type = static_cast<int>(ctx.Int("type"));
  const BonusWheel* wheel = rules.FindWheel(type);
  if (!wheel) return SpinRefused("There is no such wheel.");
  auto account = ProfitBook::Lock(db, ctx.Player().id, ctx.now);
  // Invitations are checked before the counter moves, so a refusal here uses up no spin.
  if (InvitedToday(ctx, db) < wheel->sonCount)
    return SpinRefused("Invite more friends today to unlock this wheel.");
  const std::int64_t day = ctx.services.clock.Day(ctx.now);
  // Zero means the daily cap was reached. Counting comes before the draw, so a prize is drawn only
  // for a counted spin.
  if (DayCounter::Increment(db, account.playerId, day, SpinCounter(type), wheel->dailySpins) == 0)
    return SpinRefused("No more spins on this wheel today.");

  auto& engine = WheelDraw::ServerEngine();
  // Both ends of the distribution are included, hence the minus one: a total weight of 100 gives
  // tickets 0 to 99. The total has to be at least 1 for the range to be valid.
  std::uniform_int_distribution<std::int64_t> ticket(0, wheel->TotalWeight() - 1);
  const BonusPrize& prize = wheel->prizes[wheel->CellOfTicket(ticket(engine))];
  // Kept with the spin record: minutes for a limited dragon, the kind for a piece, the amount for
  // points, and 0 for nothing.
  std::int64_t detail = 0;
  auto reply = Json{{"result", "success"}, {"retCode", 0}};
  switch (prize.kind) {
    case BonusPrizeKind::LimitedDragon: {
      // Minutes already earned are taken up before the times change, because a new run overwrites
      // buffSince and would drop what an earlier run had left unsettled.
      ProfitBook::Settle(rules, account, ctx.now);
      if (account.buffEnd > ctx.now) {
        // A dragon still running is lengthened from its end: with 10 minutes left, a prize of 30
        // leaves 40. Its gain mark stays, so no minute is paid twice.
        account.buffEnd += prize.count * 60;
      } else {
        account.buffBegin = account.buffSince = ctx.now;
        account.buffEnd = ctx.now + prize.count * 60;
      }
      ProfitBook::Save(db, account);
      detail = prize.count;
      break;
    }
    case BonusPrizeKind::Piece: {
      // The kind comes from a second, even draw, apart from the prize's weight.
      std::uniform_int_distribution<int> kind(1, kPieceKinds);
      detail = kind(engine);
      db.Query(
          "INSERT INTO profit_pieces (player_id, kind, count) VALUES (?, ?, ?) "
          "ON CONFLICT (player_id, kind) DO UPDATE SET count = profit_pieces.count + excluded.count",
          {account.playerId, detail, prize.count});
      reply["pieceType"] = detail;
      break;
    }
    case BonusPrizeKind::Points: {
      // Points go to the player's balance through Ledger, not to the dividend money. An empty
      // result throws, so that the counted spin does not stand without its prize.
      const auto balance =
          Ledger::Apply(db, account.playerId, prize.count, kLedgerWheel, prize.prizeId, "", ctx.now);
      if (!balance) throw DbError("profit: the player's balance is gone");
      reply["score"] = balance->score;
      reply["msgId"] = balance->msgId;
      reply["changeScoreList"] = Json::array({prize.count});
      detail = prize.count;
      break;
    }
    case BonusPrizeKind::Nothing:
      break;
  }
  db.Query("INSERT INTO profit_spins (player_id, wheel, prize_id, detail, created_at) VALUES (?, ?, ?, ?, ?)",
           {account.playerId, type, prize.prizeId, detail, ctx.now});
  reply["type"] = type;
  // Read after the increment, so this spin is already taken off.
  reply["usableCount"] = Usable(ctx, db, *wheel, InvitedToday(ctx, db));
  reply["prizeId"] = prize.prizeId;
  return {reply, true};
}

HandlerResult BuffData(RequestContext& ctx, DbConnection& db) {
  const auto& rules = Rules(ctx);
  const auto account = ProfitBook::Peek(db, ctx.Player().id, ctx.now);
  const std::int64_t remaining = std::max<std::int64_t>(0, account.buffEnd - ctx.now);
  auto reply = Replies::Success();
  reply["isInBuff"] = remaining > 0;
  reply["beginTime"] = account.buffBegin;
  reply["endTime"] = account.buffEnd;
  reply["remaining"] = remaining;
  // The client adds this every five seconds while the dragon runs.
  reply["incrAmount"] = ProfitBook::Yuan(rules.limitedMicrosPerMinute) / 12.0;
  return {reply, false};
}

HandlerResult Ranking(RequestContext& ctx, DbConnection& db) {
  const std::int64_t type = ctx.Int("rankingType");
  const std::int64_t start = std::max<std::int64_t>(0, ctx.IntOr("start", 0));
  // The stop is inclusive: start 0 defaults to stop 99, which is 100 rows. A stop before start is
  // clamped to no rows below.
  const std::int64_t stop = ctx.IntOr("stop", start + kRankingRows - 1);
  const bool reverse = ctx.BoolOr("reverse", true);
  if (type != kRankingPoint) return {Replies::Error(Replies::kBadField, "unknown rankingType"), false};
  const std::int64_t rows = std::clamp<std::int64_t>(stop - start + 1, 0, kRankingRows);
  // The player id breaks ties, so players with equal points keep the same order from page to page.
  const std::string order = reverse ? "a.point DESC, a.player_id ASC" : "a.point ASC, a.player_id ASC";
  auto list = Json::array();
  std::int64_t ranking = start;
  for (const auto& r :
       db.Query("SELECT a.player_id, a.point, p.nickname, p.head_img_url FROM profit_accounts a "
                "JOIN players p ON p.id = a.player_id WHERE a.point > 0 ORDER BY " +
                    order + " LIMIT ? OFFSET ?",
                {rows, start}))
    list.push_back({{"ranking", ++ranking},
                    {"playerId", r[0].Int()},
                    {"score", r[1].Int()},
                    {"nickname", r[2].Text()},
                    {"headImgUrl", r[3].Text()}});
  const auto mine = ProfitBook::Peek(db, ctx.Player().id, ctx.now);
  std::int64_t myRanking = 0;
  // Repeats the descending order as a count: with three players above and one level but with a
  // lower id, the rank is 1 + 4 = 5. It stays 0 for a player without dragons and for the ascending
  // list, whose order this count does not follow.
  if (mine.point > 0 && reverse)
    myRanking =
        1 + db.Query("SELECT COUNT(*) FROM profit_accounts WHERE point > ? OR (point = ? AND player_id < ?)",
                     {mine.point, mine.point, mine.playerId})
                .at(0)
                .at(0)
                .Int();
  auto reply = Replies::Success();
  reply["rankingType"] = type;
  reply["myRanking"] = myRanking;
  reply["myScore"] = mine.point;
  reply["rankingList"] = list;
  return {reply, false};
}

HandlerResult Redeem(RequestContext& ctx, DbConnection& db) {
  const auto& rules = Rules(ctx);
  if (!rules.enabled) return Closed();
  const int type = static_cast<int>(ctx.Int("type"));
  auto account = ProfitBook::Lock(db, ctx.Player().id, ctx.now);
  const auto refuse = [&](const std::string& message) {
    Json reply = {{"result", "fail"}, {"retCode", 1}, {"retMsg", message}};
    // The refunds given back while locking are kept.
    return HandlerResult{WithData(db, ctx, account, reply), true};
  };
  const RedeemTicketRule* ticket = rules.FindTicket(type);
  if (!ticket) return refuse("No such cash-out amount.");
  const auto player = db.Query("SELECT union_id FROM players WHERE id = ?", {account.playerId});
  const std::string unionId = player.empty() ? "" : player[0][0].Text();
  if (unionId.empty()) return refuse("Please authorise your WeChat account before cashing out.");
  // TicketCount weighs both the locked balance and the ticket's limit, so a used-up limit is
  // refused here too.
  if (ProfitBook::TicketCount(db, *ticket, account) < 1)
    return refuse("Your dividends are not enough for this amount.");

  const std::int64_t micros = ticket->amount * kMicrosPerYuan;
  // The withdrawal goes in first because its id names the ledger entry and links the two rows
  // written below.
  const auto withdrawal = db.Query(
      "INSERT INTO withdrawals (player_id, tier, points, amount, way, account, union_id, status, created_at) "
      "VALUES (?, ?, 0, ?, 1, ?, ?, 'pending', ?) RETURNING id",
      {account.playerId, kDividendTierBase + type, static_cast<double>(ticket->amount), "wechat:" + unionId,
       unionId, ctx.now});
  const std::int64_t id = withdrawal.at(0).at(0).Int();
  // The money leaves when the request is made, not on approval, so it cannot be cashed out again
  // while pending. A rejection brings it back at a later Lock.
  if (!ProfitBook::ChangeMoney(db, account, -micros, ProfitLedgerKind::kRedeem,
                               "redeem:" + std::to_string(id), ctx.now))
    throw DbError("profit: the dividends changed under a locked account");
  // Through this row Lock finds rejected cash-outs and TicketCount counts used tickets. The amount
  // is in micro-yuan, the unit in which it is given back.
  db.Query("INSERT INTO profit_redeems (withdrawal_id, player_id, type, amount) VALUES (?, ?, ?, ?)",
           {id, account.playerId, type, micros});
  db.Query("INSERT INTO payout_reviews (withdrawal_id, flags) VALUES (?, '')", {id});
  wslog::Info("[ProfitEndpoints] dividend cash-out ", id, " of ", ticket->amount, " yuan waits for review");
  auto reply = Json{{"result", "success"}, {"retCode", 0}, {"withdrawalId", id}};
  return {WithData(db, ctx, account, reply), true};
}

std::string ResultCode(const std::string& status) {
  if (status == "approved") return "SUCCESS";
  if (status == "rejected") return "FAIL";
  return "PENDING";
}

HandlerResult RedeemRecords(RequestContext& ctx, DbConnection& db) {
  auto list = Json::array();
  // The left join keeps a cash-out without a review row in the list, with an empty reason.
  for (const auto& r :
       db.Query("SELECT w.created_at, r.amount, w.status, COALESCE(v.reason, '') FROM profit_redeems r "
                "JOIN withdrawals w ON w.id = r.withdrawal_id "
                "LEFT JOIN payout_reviews v ON v.withdrawal_id = w.id WHERE r.player_id = ? "
                "ORDER BY w.id DESC LIMIT ?",
                {ctx.Player().id, ctx.services.config.recordLimit}))
    list.push_back({{"payTime", ctx.services.clock.Format(r[0].Int())},
                    {"amount", ProfitBook::Yuan(r[1].Int())},
                    {"resultCode", ResultCode(r[2].Text())},
                    {"reason", r[3].Text()}});
  auto reply = Replies::Success();
  reply["recordList"] = list;
  return {reply, false};
}

}  // namespace

void ProfitEndpoints::Register(RouteTable& routes) {
  // The readOnly flag has to follow the handler: one that starts to call Lock needs false, because
  // Lock writes even when the request is only a view.
  const auto add = [&routes](const char* path, DbHandler handler, RateClass rate, bool readOnly) {
    routes.Add(Route{.path = path,
                     .needsSession = true,
                     .dbHandler = std::move(handler),
                     .readOnly = readOnly,
                     .rate = rate});
  };
  add("/getbonusdata.php", BonusData, RateClass::None, false);
  add("/claimdailybonusprize.php", ClaimGain, RateClass::Paying, false);
  add("/createbonuspiece.php", Compound, RateClass::Paying, false);
  add("/claimpoint.php", ClaimPoint, RateClass::Paying, false);
  add("/getbonuswheeldata.php", WheelData, RateClass::None, true);
  add("/rotatebonuswheel.php", Spin, RateClass::Paying, false);
  add("/getbonusbuff.php", BuffData, RateClass::None, true);
  add("/getrankinglist.php", Ranking, RateClass::None, true);
  add("/redeembonus.php", Redeem, RateClass::Paying, false);
  add("/getredeembonusrecord.php", RedeemRecords, RateClass::None, true);
}

}  // namespace wsserver
