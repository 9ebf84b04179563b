/*
 * Keeps the lottery entirely in SQL tables, so several server processes can work on the same
 * terms. A raid takes the next free numbers of the open term, and the one that fills it closes it
 * and opens a successor; settlement later draws the number of a closed term and pays its holder.
 * Conditional updates with RETURNING decide races: an empty result means another request got there
 * first or the condition no longer holds. Settled terms then reach each participant through the
 * seen flag in raid_players.
 */
#include "server/raiders/RaidersBook.h"

#include <stdexcept>

#include "server/economy/Ledger.h"
#include "server/economy/ServerClock.h"

namespace wsserver {
namespace {

// A term moves one way through these states: open, closed, settled. The words are stored in the
// rows, so changing one would strand existing terms.
constexpr const char* kOpen = "open";
constexpr const char* kClosed = "closed";
constexpr const char* kSettled = "settled";

// The columns Record() reads, in its order.
constexpr const char* kTermColumns =
    "t.id, t.display_id, t.begin_at, t.end_at, t.first_catch_at, t.catch_number, t.prize, t.winner_id, "
    "t.winner_count";

}  // namespace

// Term ids are chosen by OpenTerm and need only a plain key, while run ids come from the database,
// whose syntax for that differs by dialect. The statements can be repeated on every start, but IF
// NOT EXISTS does not alter a table that already exists. The catch_number default is -1 because 0
// is a number that can win.
std::string RaidersBook::SchemaText(Dialect dialect) {
  const std::string id = dialect == Dialect::Sqlite ? "INTEGER PRIMARY KEY" : "BIGSERIAL PRIMARY KEY";
  return R"(
CREATE TABLE IF NOT EXISTS raid_terms (
  id BIGINT PRIMARY KEY,
  display_id TEXT NOT NULL,
  status TEXT NOT NULL,
  number_limit BIGINT NOT NULL,
  prize BIGINT NOT NULL,
  taken BIGINT NOT NULL DEFAULT 0,
  begin_at BIGINT NOT NULL,
  first_catch_at BIGINT NOT NULL DEFAULT 0,
  end_at BIGINT NOT NULL DEFAULT 0,
  catch_number BIGINT NOT NULL DEFAULT -1,
  winner_id BIGINT NOT NULL DEFAULT 0,
  winner_count BIGINT NOT NULL DEFAULT 0,
  settled_at BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS raid_terms_status ON raid_terms (status, id);
CREATE TABLE IF NOT EXISTS raid_runs (
  id )" + id +
         R"(,
  term_id BIGINT NOT NULL,
  player_id BIGINT NOT NULL,
  first_number BIGINT NOT NULL,
  count BIGINT NOT NULL,
  created_at BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS raid_runs_term ON raid_runs (term_id, player_id);
CREATE TABLE IF NOT EXISTS raid_players (
  term_id BIGINT NOT NULL,
  player_id BIGINT NOT NULL,
  numbers BIGINT NOT NULL,
  raids BIGINT NOT NULL,
  seen BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (term_id, player_id)
);
CREATE INDEX IF NOT EXISTS raid_players_player ON raid_players (player_id, seen);
CREATE TABLE IF NOT EXISTS raid_tickets (
  player_id BIGINT PRIMARY KEY,
  tickets BIGINT NOT NULL CHECK (tickets >= 0),
  granted_day BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS raid_settlements (
  term_id BIGINT PRIMARY KEY,
  catch_number BIGINT NOT NULL,
  winner_id BIGINT NOT NULL,
  prize BIGINT NOT NULL,
  settled_at BIGINT NOT NULL
);
)";
}

// Grants and reads in one statement, so two requests at once cannot both add the day's coupons.
// Unused coupons carry over: with dailyTickets 5, a player with 3 left from yesterday gets 8 on
// today's first call and still 8 on the next. The update runs even when nothing is granted,
// because RETURNING yields a row only for a written one.
std::int64_t RaidersBook::Tickets(DbConnection& db, std::int64_t playerId, std::int64_t now) const {
  const std::int64_t day = m_clock.Day(now);
  const auto rows = db.Query(
      "INSERT INTO raid_tickets (player_id, tickets, granted_day) VALUES (?, ?, ?) "
      "ON CONFLICT (player_id) DO UPDATE SET tickets = CASE WHEN raid_tickets.granted_day < "
      "excluded.granted_day "
      "THEN raid_tickets.tickets + excluded.tickets ELSE raid_tickets.tickets END, "
      "granted_day = CASE WHEN raid_tickets.granted_day < excluded.granted_day THEN excluded.granted_day "
      "ELSE raid_tickets.granted_day END RETURNING tickets",
      {playerId, m_rules.dailyTickets, day});
  return rows.empty() ? 0 : rows[0][0].Int();
}

// Looks for an open term, inserts one if there is none, then looks again instead of trusting its
// own insert, since another process may have won the id. The second pass covers the case where the
// term found by that id was filled and closed in the meantime.
std::int64_t RaidersBook::OpenTerm(DbConnection& db, std::int64_t now) const {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto open =
        db.Query("SELECT id FROM raid_terms WHERE status = ? ORDER BY id DESC LIMIT 1", {kOpen});
    if (!open.empty()) return open[0][0].Int();
    // Two processes may both find none: the term id decides, one insert wins.
    const auto last = db.Query("SELECT COALESCE(MAX(id), 0) FROM raid_terms");
    const std::int64_t id = last[0][0].Int() + 1;
    // Midnight of the server day, used to number terms within the day: if two terms have begun
    // today, the new one is displayed as "3", whatever its id.
    const std::int64_t dayStart = now - m_clock.SecondOfDay(now);
    const auto today = db.Query("SELECT COUNT(*) FROM raid_terms WHERE begin_at >= ?", {dayStart});
    db.Query(
        "INSERT INTO raid_terms (id, display_id, status, number_limit, prize, begin_at) VALUES (?, ?, ?, ?, "
        "?, ?) "
        "ON CONFLICT (id) DO NOTHING",
        {id, std::to_string(today[0][0].Int() + 1), kOpen, m_rules.numberLimit, m_rules.prize, now});
  }
  const auto open = db.Query("SELECT id FROM raid_terms WHERE status = ? ORDER BY id DESC LIMIT 1", {kOpen});
  if (open.empty()) throw std::runtime_error("no open lottery term");
  return open[0][0].Int();
}

// Checks the request from the player's side first (count, holding, coupons) and only then claims
// numbers from the term, so a refused request does not take the term's lock for nothing. Once the
// claim succeeds, coupons, run and player totals must all be written in the same transaction, or
// numbers would be gone without an owner.
RaidResult RaidersBook::Raid(DbConnection& db, std::int64_t playerId, std::int64_t count,
                             std::int64_t now) const {
  RaidResult result;
  if (!m_rules.enabled) return result;
  if (count < 1 || count > m_rules.numberLimit) return result.outcome = RaidOutcome::BadCount, result;
  const std::int64_t tickets = Tickets(db, playerId, now);
  result.termId = OpenTerm(db, now);
  const auto held = db.Query("SELECT numbers FROM raid_players WHERE term_id = ? AND player_id = ?",
                             {result.termId, playerId});
  // The limit covers all of the player's raids in this term. With countLimit 20 and 18 held, a
  // request for 5 is refused and available becomes 2.
  const std::int64_t holding = held.empty() ? 0 : held[0][0].Int();
  if (holding + count > m_rules.countLimit) {
    result.available = m_rules.countLimit - holding;
    return result.outcome = RaidOutcome::OverLimit, result;
  }
  if (tickets < count) {
    result.available = tickets;
    return result.outcome = RaidOutcome::NotEnoughTickets, result;
  }
  // The guarded update locks the term: raids of one term queue here.
  const auto taken = db.Query(
      "UPDATE raid_terms SET taken = taken + ? WHERE id = ? AND status = ? AND taken + ? <= number_limit "
      "RETURNING taken, number_limit",
      {count, result.termId, kOpen, count});
  // No row means either that fewer than count numbers remain or that another raid has closed the
  // term since OpenTerm found it. In the second case nothing is left and available is 0.
  if (taken.empty()) {
    const auto left = db.Query("SELECT number_limit - taken FROM raid_terms WHERE id = ?", {result.termId});
    result.available = left.empty() ? 0 : left[0][0].Int();
    return result.outcome = RaidOutcome::NotEnoughLeft, result;
  }
  const std::int64_t total = taken[0][0].Int();
  // Numbers start at 0, so the new taken value is one past the last number of this raid. If taken
  // goes from 10 to 13, the raid owns 10, 11 and 12.
  const std::int64_t first = total - count;
  db.Query("UPDATE raid_tickets SET tickets = tickets - ? WHERE player_id = ?", {count, playerId});
  // The count column holds how many numbers follow the first, not how many were taken: 10 to 12 is
  // stored as first_number 10 and count 2. SettleOne and the client's number list both rely on
  // this form. The count in raid_players.numbers is the full 3.
  db.Query(
      "INSERT INTO raid_runs (term_id, player_id, first_number, count, created_at) VALUES (?, ?, ?, ?, ?)",
      {result.termId, playerId, first, count - 1, now});
  db.Query(
      "INSERT INTO raid_players (term_id, player_id, numbers, raids) VALUES (?, ?, ?, 1) "
      "ON CONFLICT (term_id, player_id) DO UPDATE SET numbers = raid_players.numbers + excluded.numbers, "
      "raids = raid_players.raids + 1",
      {result.termId, playerId, count});
  // Both clock times that decide the draw are recorded here. A single raid that takes the whole
  // term passes this test and the next one, so first_catch_at and end_at are then equal.
  if (first == 0) db.Query("UPDATE raid_terms SET first_catch_at = ? WHERE id = ?", {now, result.termId});
  // Compares with the limit stored in the term, not the configured one, so a changed configuration
  // affects only terms opened later.
  if (total == taken[0][1].Int()) {
    db.Query("UPDATE raid_terms SET status = ?, end_at = ? WHERE id = ?", {kClosed, now, result.termId});
    OpenTerm(db, now);
  }
  result.outcome = RaidOutcome::Taken;
  return result;
}

// Lists the runs in the order they were bought. "count" is passed on as stored, so a single number
// appears with count 0.
RaidersBook::Json RaidersBook::Runs(DbConnection& db, std::int64_t termId, std::int64_t playerId) const {
  Json runs = Json::array();
  for (const auto& r :
       db.Query("SELECT first_number, count FROM raid_runs WHERE term_id = ? AND player_id = ? ORDER BY id",
                {termId, playerId}))
    runs.push_back({{"number", r[0].Int()}, {"count", r[1].Int()}});
  return runs;
}

// An unknown term gives a null Json, which adds no keys when merged into a reply. Limit and prize
// come from the term's row, but countLimit and activityStatus follow the current configuration.
RaidersBook::Json RaidersBook::Data(DbConnection& db, std::int64_t termId, std::int64_t playerId) const {
  const auto rows = db.Query(
      "SELECT display_id, first_catch_at, number_limit, prize, taken FROM raid_terms WHERE id = ?", {termId});
  Json reply;
  if (rows.empty()) return reply;
  const auto& r = rows[0];
  reply["activityId"] = termId;
  reply["displayActivityId"] = r[0].Text();
  reply["firstCatchTime"] = r[1].Int() > 0 ? m_clock.Format(r[1].Int()) : "";
  reply["activityStatus"] = m_rules.enabled ? 1 : 0;
  reply["catchNumberLimit"] = r[2].Int();
  reply["prize"] = r[3].Int();
  reply["countLimit"] = m_rules.countLimit;
  reply["allPlayersCatchCount"] = r[4].Int();
  reply["numberList"] = Runs(db, termId, playerId);
  return reply;
}

// Terms that are open or waiting for settlement do not count, although their rows also have seen =
// 0; they become unseen results once settled.
bool RaidersBook::HasUnseenResult(DbConnection& db, std::int64_t playerId) const {
  return !db.Query(
                "SELECT 1 FROM raid_players p JOIN raid_terms t ON t.id = p.term_id "
                "WHERE p.player_id = ? AND p.seen = 0 AND t.status = ? LIMIT 1",
                {playerId, kSettled})
              .empty();
}

// Reads the row by position, so any change to kTermColumns must be matched here. Winner 0 means
// nobody won and leaves the name and picture empty; a winner without a nickname is shown as, for
// example, "Player 42".
RaidersBook::Json RaidersBook::Record(DbConnection& db, const DbRow& t) const {
  const std::int64_t winner = t[7].Int();
  std::string nickname, head;
  if (winner != 0) {
    const auto w = db.Query("SELECT nickname, head_img_url FROM players WHERE id = ?", {winner});
    if (!w.empty()) {
      nickname = w[0][0].Text().empty() ? "Player " + std::to_string(winner) : w[0][0].Text();
      head = w[0][1].Text();
    }
  }
  Json r;
  r["activityId"] = t[0].Int();
  r["displayActivityId"] = t[1].Text();
  r["beginTime"] = m_clock.Format(t[2].Int());
  r["endTime"] = m_clock.Format(t[3].Int());
  r["firstCatchTime"] = m_clock.Format(t[4].Int());
  r["catchNumber"] = t[5].Int();
  r["prize"] = t[6].Int();
  r["playerId"] = winner;
  r["catchCount"] = t[8].Int();
  r["nickname"] = nickname;
  r["headImgUrl"] = head;
  return r;
}

std::optional<RaidersBook::Json> RaidersBook::TakeResult(DbConnection& db, std::int64_t playerId) const {
  const auto rows =
      db.Query(std::string("SELECT ") + kTermColumns +
                   " FROM raid_players p JOIN raid_terms t ON t.id = p.term_id "
                   "WHERE p.player_id = ? AND p.seen = 0 AND t.status = ? ORDER BY t.id DESC LIMIT 1",
               {playerId, kSettled});
  if (rows.empty()) return std::nullopt;
  // The result is selected before this update, which would otherwise hide it. Older unseen results
  // are marked as well and are not offered later, while terms not yet settled keep seen = 0 for
  // their own turn.
  db.Query(
      "UPDATE raid_players SET seen = 1 WHERE player_id = ? AND seen = 0 AND term_id IN "
      "(SELECT id FROM raid_terms WHERE status = ?)",
      {playerId, kSettled});
  Json r = Record(db, rows[0]);
  r["preNumberList"] = Runs(db, rows[0][0].Int(), playerId);
  return r;
}

// Ignores the seen flag and leaves it alone, so it can be called repeatedly without using up the
// result that TakeResult would show.
std::optional<RaidersBook::Json> RaidersBook::LastPlayed(DbConnection& db, std::int64_t playerId) const {
  const auto rows = db.Query(std::string("SELECT ") + kTermColumns +
                                 " FROM raid_players p JOIN raid_terms t ON t.id = p.term_id "
                                 "WHERE p.player_id = ? AND t.status = ? ORDER BY t.id DESC LIMIT 1",
                             {playerId, kSettled});
  if (rows.empty()) return std::nullopt;
  Json r = Record(db, rows[0]);
  r["preNumberList"] = Runs(db, rows[0][0].Int(), playerId);
  return r;
}

RaidersBook::Json RaidersBook::Recent(DbConnection& db, int limit) const {
  Json list = Json::array();
  for (const auto& row : db.Query(std::string("SELECT ") + kTermColumns +
                                      " FROM raid_terms t WHERE t.status = ? ORDER BY t.id DESC LIMIT ?",
                                  {kSettled, limit}))
    list.push_back(Record(db, row));
  return list;
}

// Handles one term per call and returns false when none was claimed, so a caller can repeat it
// until the backlog is gone.
bool RaidersBook::SettleOne(DbConnection& db, std::int64_t now) const {
  const auto due = db.Query("SELECT id FROM raid_terms WHERE status = ? ORDER BY id LIMIT 1", {kClosed});
  if (due.empty()) return false;
  const std::int64_t termId = due[0][0].Int();
  // Claims the term by changing its status only if it is still closed. When two processes pick the
  // same term, the loser gets no row and leaves without paying.
  const auto claimed = db.Query(
      "UPDATE raid_terms SET status = ?, settled_at = ? WHERE id = ? AND status = ? "
      "RETURNING first_catch_at, end_at, number_limit, prize",
      {kSettled, now, termId, kClosed});
  if (claimed.empty()) return false;
  const auto& c = claimed[0];
  // Both factors are times of day, so the dates play no part, and the limit is the term's own,
  // which keeps the result among the numbers that were sold.
  const std::int64_t number = WinningNumber(ClockNumber(m_clock.SecondOfDay(c[0].Int())),
                                            ClockNumber(m_clock.SecondOfDay(c[1].Int())), c[2].Int());
  const std::int64_t prize = c[3].Int();
  // Both ends of the range are inclusive because count is stored less one: first_number 10 with
  // count 2 matches 10, 11 and 12. Runs of a term do not overlap, so at most one fits.
  const auto holder = db.Query(
      "SELECT player_id FROM raid_runs WHERE term_id = ? AND first_number <= ? AND first_number + count >= ? "
      "LIMIT 1",
      {termId, number, number});
  std::int64_t winner = 0, raids = 0;
  if (!holder.empty()) {
    winner = holder[0][0].Int();
    const auto r =
        db.Query("SELECT raids FROM raid_players WHERE term_id = ? AND player_id = ?", {termId, winner});
    raids = r.empty() ? 0 : r[0][0].Int();
  }
  db.Query("UPDATE raid_terms SET catch_number = ?, winner_id = ?, winner_count = ? WHERE id = ?",
           {number, winner, raids, termId});
  // The term id is the primary key here, so a second settlement of the same term fails at this
  // insert, before the ledger is touched.
  db.Query(
      "INSERT INTO raid_settlements (term_id, catch_number, winner_id, prize, settled_at) VALUES (?, ?, ?, "
      "?, ?)",
      {termId, number, winner, winner != 0 ? prize : 0, now});
  // The ledger reference is built from the term id alone, tying the prize to the term and not to
  // the time of payment. A failed payment throws instead of returning false, since false tells the
  // caller that there was nothing to settle.
  if (winner != 0 && prize > 0 &&
      !Ledger::Apply(db, winner, prize, LedgerKind::kRaidPrize, termId,
                     "raid-prize:" + std::to_string(termId), now))
    throw std::runtime_error("lottery winner " + std::to_string(winner) + " is missing");
  return true;
}

}  // namespace wsserver
