/*
 * Loads a player's dividend row into a ProfitAccount, changes it there and in the database, and
 * builds the figures the client is shown. A writing caller takes Lock first, settles or adds
 * dragons on the copy, and ends with Save. Money is the exception: ChangeMoney writes it at once
 * and copies the new balance back. Settle has to run before the dragons or the limited dragon's
 * times change, because it prices the elapsed minutes with the current values.
 */
#include "server/profit/ProfitBook.h"

#include <algorithm>
#include <cmath>

#include "server/db/DbError.h"
#include "server/economy/ServerClock.h"
#include "server/profit/ProfitAccrual.h"
#include "server/share/InviteBook.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// FromRow reads these columns by position, so both orders have to match.
constexpr const char* kColumns =
    "point, money, unclaimed, gain_since, point_claimed, buff_begin, buff_end, buff_since";

ProfitAccount FromRow(std::int64_t playerId, const std::vector<DbValue>& r) {
  ProfitAccount a;
  a.playerId = playerId;
  a.point = r[0].Int();
  a.money = r[1].Int();
  a.unclaimed = r[2].Int();
  a.gainSince = r[3].Int();
  a.pointClaimed = r[4].Int() != 0;
  a.buffBegin = r[5].Int();
  a.buffEnd = r[6].Int();
  a.buffSince = r[7].Int();
  return a;
}

void GiveBackRejected(DbConnection& db, ProfitAccount& account, std::int64_t now) {
  for (const auto& r :
       db.Query("SELECT r.withdrawal_id, r.amount FROM profit_redeems r JOIN withdrawals w ON w.id = "
                "r.withdrawal_id "
                "WHERE r.player_id = ? AND r.refunded = 0 AND w.status = 'rejected' ORDER BY r.withdrawal_id",
                {account.playerId})) {
    const std::int64_t id = r[0].Int();
    // Setting the flag under the condition refunded = 0 claims the refund before any money moves.
    // No returned row means it was already given back, so it is skipped rather than paid twice.
    if (db.Query(
              "UPDATE profit_redeems SET refunded = 1 WHERE withdrawal_id = ? AND refunded = 0 RETURNING 1",
              {id})
            .empty())
      continue;
    // The flag is already set here, so the exception stops the handler from going on with a refund
    // marked but not paid.
    if (!ProfitBook::ChangeMoney(db, account, r[1].Int(), ProfitLedgerKind::kRefund,
                                 "refund:" + std::to_string(id), now))
      throw DbError("profit: a refund could not be written");
  }
}

double Round2(double v) {
  return std::round(v * 100.0) / 100.0;
}

}  // namespace

ProfitAccount ProfitBook::Lock(DbConnection& db, std::int64_t playerId, std::int64_t now) {
  db.Query(
      "INSERT INTO profit_accounts (player_id, gain_since) VALUES (?, ?) ON CONFLICT (player_id) DO NOTHING",
      {playerId, now});
  // Assigning point to itself changes no value but takes the row's write lock until the
  // transaction ends, and RETURNING reads the columns under that lock.
  const auto rows = db.Query(
      std::string("UPDATE profit_accounts SET point = point WHERE player_id = ? RETURNING ") + kColumns,
      {playerId});
  if (rows.empty()) throw DbError("profit: the account row is gone");
  auto account = FromRow(playerId, rows[0]);
  GiveBackRejected(db, account, now);
  return account;
}

ProfitAccount ProfitBook::Peek(DbConnection& db, std::int64_t playerId, std::int64_t now) {
  const auto rows =
      db.Query(std::string("SELECT ") + kColumns + " FROM profit_accounts WHERE player_id = ?", {playerId});
  // A missing row yields zeros with the gain mark at now, so later arithmetic sees no elapsed
  // time.
  if (rows.empty()) {
    ProfitAccount a;
    a.playerId = playerId;
    a.gainSince = now;
    return a;
  }
  return FromRow(playerId, rows[0]);
}

void ProfitBook::Settle(const ProfitRules& rules, ProfitAccount& account, std::int64_t now) {
  const auto permanent =
      ProfitAccrual::Permanent(account.gainSince, now, account.point, rules.gainMicrosPerMinute);
  // The mark moves even at zero dragons, so time without a dragon is not paid to one added later.
  account.gainSince = permanent.since;
  account.unclaimed += permanent.gain;
  // Once the limited dragon's mark has reached its end, nothing is left to take up.
  if (account.buffEnd > account.buffSince) {
    const auto limited =
        ProfitAccrual::Limited(account.buffSince, account.buffEnd, now, rules.limitedMicrosPerMinute);
    account.buffSince = limited.since;
    account.unclaimed += limited.gain;
  }
}

void ProfitBook::Save(DbConnection& db, const ProfitAccount& a) {
  db.Query(
      "UPDATE profit_accounts SET point = ?, money = ?, unclaimed = ?, gain_since = ?, point_claimed = ?, "
      "buff_begin = ?, buff_end = ?, buff_since = ? WHERE player_id = ?",
      {a.point, a.money, a.unclaimed, a.gainSince, a.pointClaimed ? 1 : 0, a.buffBegin, a.buffEnd,
       a.buffSince, a.playerId});
}

bool ProfitBook::ChangeMoney(DbConnection& db, ProfitAccount& account, std::int64_t amount,
                             const std::string& kind, const std::string& reference, std::int64_t now) {
  // This refuses early on the copy; the same condition in the UPDATE decides on the stored value.
  if (account.money + amount < 0) return false;
  const auto rows = db.Query(
      "UPDATE profit_accounts SET money = money + ? WHERE player_id = ? AND money + ? >= 0 "
      "RETURNING money",
      {amount, account.playerId, amount});
  if (rows.empty()) return false;
  // Taking over the stored balance gives the ledger row the true figure and lets a later Save
  // write the same money back.
  account.money = rows[0][0].Int();
  db.Query(
      "INSERT INTO profit_ledger (player_id, amount, balance, kind, reference, created_at) "
      "VALUES (?, ?, ?, ?, ?, ?)",
      {account.playerId, amount, account.money, kind, reference, now});
  return true;
}

void ProfitBook::AddDragon(DbConnection& db, const ProfitRules& rules, ProfitAccount& account,
                           const std::string& source, std::int64_t now) {
  Settle(rules, account, now);
  // Settle leaves less than a minute open. With 2 dragons at 600 a minute and 30 seconds open, 30
  // * 2 * 600 / 60 = 600 is added and the mark jumps to now; otherwise the new dragon would earn
  // for seconds before it existed.
  account.unclaimed +=
      ProfitAccrual::Partial(account.gainSince, now, account.point, rules.gainMicrosPerMinute);
  account.gainSince = now;
  // The count changes in the copy alone, while the dragon's row is inserted at once, so the caller
  // has to Save in the same transaction.
  account.point += 1;
  db.Query("INSERT INTO profit_dragons (player_id, source, created_at) VALUES (?, ?, ?)",
           {account.playerId, source, now});
}

std::int64_t ProfitBook::TicketCount(DbConnection& db, const RedeemTicketRule& ticket,
                                     const ProfitAccount& account) {
  // Integer division counts whole tickets: 25 yuan at 10 each gives 2. With a limit of 3 and 2
  // cash-outs used, 1 remains. Pending cash-outs count as used, rejected ones free their place,
  // and a limit of zero means no cap.
  std::int64_t count = account.money / (ticket.amount * kMicrosPerYuan);
  if (ticket.limit > 0) {
    const std::int64_t used =
        db.Query(
              "SELECT COUNT(*) FROM profit_redeems r JOIN withdrawals w ON w.id = r.withdrawal_id "
              "WHERE r.player_id = ? AND r.type = ? AND w.status <> 'rejected'",
              {account.playerId, ticket.type})
            .at(0)
            .at(0)
            .Int();
    count = std::min(count, std::max<std::int64_t>(0, ticket.limit - used));
  }
  return count;
}

Json ProfitBook::Data(DbConnection& db, const ProfitRules& rules, const ServerClock& clock,
                      const ProfitAccount& account, std::int64_t now) {
  Json d;
  const std::int64_t effective = InviteBook::EffectiveCount(db, account.playerId);
  const double progress =
      std::min(1.0, static_cast<double>(effective) / static_cast<double>(rules.sonsPerDragon));
  d["isPointClaimed"] = account.pointClaimed;
  d["activeProgress"] = account.pointClaimed ? 1.0 : progress;
  d["progressPerSon"] = 1.0 / static_cast<double>(rules.sonsPerDragon);
  d["point"] = account.point;
  d["amount"] = Yuan(account.money);
  // Settling a copy shows the gains up to now without moving the caller's marks.
  ProfitAccount preview = account;
  Settle(rules, preview, now);
  d["unclaimedAmount"] = Yuan(preview.unclaimed);
  d["requestClaimDailyBonusPrize"] = preview.unclaimed > 0;
  const std::int64_t dayStart = now - clock.SecondOfDay(now);
  // SUM over no rows yields NULL, which is read as zero here.
  const auto count = [&db](const char* sql, const DbParams& args) {
    const auto rows = db.Query(sql, args);
    return rows.empty() || rows[0][0].IsNull() ? std::int64_t{0} : rows[0][0].Int();
  };
  d["totalPoint"] = count("SELECT SUM(point) FROM profit_accounts", {});
  d["todayProduceCount"] = count("SELECT COUNT(*) FROM profit_dragons WHERE created_at >= ?", {dayStart});
  d["preProduceCount"] = count("SELECT COUNT(*) FROM profit_dragons WHERE created_at >= ? AND created_at < ?",
                               {dayStart - 86400, dayStart});
  // One dragon's gain over 1440 minutes: 1000 micro-yuan a minute gives 1.44 yuan.
  d["gainsPerPoint"] = Round2(Yuan(rules.gainMicrosPerMinute * 24 * 60));
  d["platformGains"] = Round2(Yuan(count(
      "SELECT SUM(amount) FROM profit_ledger WHERE kind = 'gain' AND created_at >= ? AND created_at < ?",
      {dayStart - 86400, dayStart})));
  d["totalPlatformGains"] =
      Round2(Yuan(count("SELECT SUM(amount) FROM profit_ledger WHERE kind = 'gain'", {})));
  auto pieces = Json::array();
  for (const auto& r :
       db.Query("SELECT kind, count FROM profit_pieces WHERE player_id = ? AND count > 0 ORDER BY kind",
                {account.playerId}))
    pieces.push_back({{"type", r[0].Int()}, {"count", r[1].Int()}});
  d["pieceList"] = pieces;
  auto tickets = Json::array();
  for (const auto& t : rules.tickets)
    tickets.push_back({{"type", t.type}, {"amount", t.amount}, {"count", TicketCount(db, t, account)}});
  d["ticketList"] = tickets;
  return d;
}

}  // namespace wsserver
