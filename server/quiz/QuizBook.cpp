/*
 * Runs a number-guessing quiz in terms that follow from the clock and the rules alone; a term's
 * row is created by its first submission. Submit counts the entry, charges the player and stores
 * the number, while Data reports the running term. Once a term's end has passed, SettleOne closes
 * it, draws the winner with DrawOf and pays the pool. TakeResult, Winners and PlayerWins then read
 * the settled rows. The status column ties these together: submissions need an open term, and
 * results are shown only for a settled one.
 */
#include "server/quiz/QuizBook.h"

#include <cstdlib>

#include "server/economy/ServerClock.h"

namespace wsserver {
namespace {

// Rounds toward minus infinity, where plain division rounds toward zero. FloorDiv(-1, 86400) is 0
// - 1 = -1, while FloorDiv(-86400, 86400) stays -1 because nothing remains. TermAt needs this so
// that moments on either side of zero do not share a term number.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The two values of quiz_terms.status. They are stored in the database, so changing a word would
// strand the existing rows.
constexpr const char* kOpen = "open";
constexpr const char* kSettled = "settled";

std::string NameOf(std::int64_t playerId, const std::string& nickname) {
  return nickname.empty() ? "Player " + std::to_string(playerId) : nickname;
}

}  // namespace

// Both key types let the database number the entries itself, and queries sort by that id to get
// the order of submission. A winning_number of -1 and a winner_id of 0 stand for no draw and no
// winner.
std::string QuizBook::SchemaText(Dialect dialect) {
  const std::string id = dialect == Dialect::Sqlite ? "INTEGER PRIMARY KEY" : "BIGSERIAL PRIMARY KEY";
  return R"(
CREATE TABLE IF NOT EXISTS quiz_terms (
  id BIGINT PRIMARY KEY,
  begin_at BIGINT NOT NULL,
  end_at BIGINT NOT NULL,
  status TEXT NOT NULL,
  submissions BIGINT NOT NULL DEFAULT 0,
  pool BIGINT NOT NULL,
  winning_number BIGINT NOT NULL DEFAULT -1,
  winner_id BIGINT NOT NULL DEFAULT 0,
  winner_count BIGINT NOT NULL DEFAULT 0,
  settled_at BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS quiz_terms_due ON quiz_terms (status, end_at);
CREATE TABLE IF NOT EXISTS quiz_entries (
  id )" + id +
         R"(,
  term_id BIGINT NOT NULL,
  player_id BIGINT NOT NULL,
  number BIGINT NOT NULL,
  created_at BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS quiz_entries_term ON quiz_entries (term_id, player_id);
CREATE TABLE IF NOT EXISTS quiz_players (
  term_id BIGINT NOT NULL,
  player_id BIGINT NOT NULL,
  count BIGINT NOT NULL,
  seen BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (term_id, player_id)
);
CREATE INDEX IF NOT EXISTS quiz_players_player ON quiz_players (player_id, seen);
CREATE TABLE IF NOT EXISTS quiz_settlements (
  term_id BIGINT PRIMARY KEY,
  winner_id BIGINT NOT NULL,
  prize BIGINT NOT NULL,
  settled_at BIGINT NOT NULL
);
)";
}

// Works in local seconds so that terms start at a local time of day, then shifts the bounds back
// by the offset in force at now. With an offset of 0, a period of 86400, a start of 36000 and a
// break of 3600, the moment 894000 gives k = 858000 / 86400 = 9. That term begins at 813600, ends
// at 896400, and the next opens at 900000.
QuizTerm QuizBook::TermAt(std::int64_t now) const {
  const std::int64_t local = m_clock.Day(now) * 86400 + m_clock.SecondOfDay(now);
  const std::int64_t offset = local - now;
  const std::int64_t k = FloorDiv(local - m_rules.startSecondOfDay, m_rules.periodSeconds);
  QuizTerm t;
  t.id = k;
  t.beginAt = k * m_rules.periodSeconds + m_rules.startSecondOfDay - offset;
  t.endAt = t.beginAt + m_rules.periodSeconds - m_rules.breakSeconds;
  t.nextAt = t.beginAt + m_rules.periodSeconds;
  return t;
}

// Creates the term's row on first use with the starting pool. A row that already exists is left
// alone, so a later call does not reset the pool or the status.
std::int64_t QuizBook::EnsureTerm(DbConnection& db, const QuizTerm& term) const {
  db.Query(
      "INSERT INTO quiz_terms (id, begin_at, end_at, status, pool) VALUES (?, ?, ?, ?, ?) "
      "ON CONFLICT (id) DO NOTHING",
      {term.id, term.beginAt, term.endAt, kOpen, m_rules.Pool(0)});
  return term.id;
}

// The checks that need no database come first. After them the term row and the counters change
// before the limit and the balance are known, so the caller must roll back on any outcome but
// Submitted. The pool grows by a whole number of points: a cost of 5 at 30 percent adds 150 / 100
// = 1.
QuizSubmitResult QuizBook::Submit(DbConnection& db, std::int64_t playerId, std::int64_t number,
                                  std::int64_t now) const {
  QuizSubmitResult result;
  if (!m_rules.enabled) return result.outcome = QuizSubmitOutcome::Disabled, result;
  if (number < 0 || number > m_rules.maxNumber) return result.outcome = QuizSubmitOutcome::BadNumber, result;
  const QuizTerm term = TermAt(now);
  // In the break between endAt and nextAt the moment still belongs to this term, but it takes no
  // more numbers.
  if (now >= term.endAt) return result.outcome = QuizSubmitOutcome::Closed, result;
  // The update below matches only an existing row, so the row has to be there first.
  EnsureTerm(db, term);
  // The guarded update also locks the term against its settlement.
  const auto rows = db.Query(
      "UPDATE quiz_terms SET submissions = submissions + 1, pool = pool + ? "
      "WHERE id = ? AND status = ? RETURNING submissions",
      {m_rules.cost * m_rules.poolPercent / 100, term.id, kOpen});
  // No row came back, so the term is no longer open: it was settled in the meantime.
  if (rows.empty()) return result.outcome = QuizSubmitOutcome::Closed, result;
  const auto counted = db.Query(
      "INSERT INTO quiz_players (term_id, player_id, count) VALUES (?, ?, 1) "
      "ON CONFLICT (term_id, player_id) DO UPDATE SET count = quiz_players.count + 1 "
      "WHERE quiz_players.count < ? RETURNING count",
      {term.id, playerId, m_rules.countLimit});
  // The first entry inserts a count of 1 and later ones raise it while it is below the limit. With
  // a limit of 3 the fourth attempt updates nothing and returns no row.
  if (counted.empty()) return result.outcome = QuizSubmitOutcome::OutOfTimes, result;
  const std::int64_t count = counted[0][0].Int();
  // The count goes into the reference so that each charge to a player within a term gets its own:
  // the second entry in term 9 is "quiz:9:2".
  auto balance = Ledger::Apply(db, playerId, -m_rules.cost, LedgerKind::kQuiz, term.id,
                               "quiz:" + std::to_string(term.id) + ":" + std::to_string(count), now);
  if (!balance) return result.outcome = QuizSubmitOutcome::NotEnoughPoints, result;
  db.Query("INSERT INTO quiz_entries (term_id, player_id, number, created_at) VALUES (?, ?, ?, ?)",
           {term.id, playerId, number, now});
  result.outcome = QuizSubmitOutcome::Submitted;
  result.balance = *balance;
  return result;
}

QuizBook::Json QuizBook::Data(DbConnection& db, std::int64_t playerId, std::int64_t now) const {
  const QuizTerm term = TermAt(now);
  // Before the first submission the term has no row. The reply then shows the pool that EnsureTerm
  // would store, so reading needs no write.
  std::int64_t submissions = 0, pool = m_rules.Pool(0);
  const auto termRow = db.Query("SELECT submissions, pool FROM quiz_terms WHERE id = ?", {term.id});
  if (!termRow.empty()) {
    submissions = termRow[0][0].Int();
    pool = termRow[0][1].Int();
  }
  Json bars = Json::array();
  std::vector<std::int64_t> counts(static_cast<std::size_t>(m_rules.BucketCount()), 0);
  for (const auto& r : db.Query("SELECT number FROM quiz_entries WHERE term_id = ?", {term.id})) {
    // With a bucketSize of 10 the number 37 falls into bucket 3. A stored number beyond the last
    // bucket is left out of the bars.
    const auto bucket = static_cast<std::size_t>(r[0].Int() / m_rules.bucketSize);
    if (bucket < counts.size()) ++counts[bucket];
  }
  for (auto c : counts) bars.push_back(c);
  Json own = Json::array();
  for (const auto& r :
       db.Query("SELECT number FROM quiz_entries WHERE term_id = ? AND player_id = ? ORDER BY id",
                {term.id, playerId}))
    own.push_back(r[0].Int());
  const auto all = db.Query("SELECT COALESCE(SUM(submissions), 0) FROM quiz_terms");
  // Uses the same condition as TakeResult, so it is true when that call would find a result to
  // show.
  const bool pending = !db.Query(
                              "SELECT 1 FROM quiz_players p JOIN quiz_terms t ON t.id = p.term_id "
                              "WHERE p.player_id = ? AND p.seen = 0 AND t.status = ? LIMIT 1",
                              {playerId, kSettled})
                            .empty();
  Json reply;
  // Sent as the text "true" or "false", not as a JSON boolean.
  reply["requestSettlePreGuess"] = pending ? "true" : "false";
  reply["activityId"] = term.id;
  reply["beginTime"] = m_clock.Format(term.beginAt);
  reply["endTime"] = m_clock.Format(term.endAt);
  reply["activityStatus"] = m_rules.enabled ? 1 : 0;
  reply["prize"] = pool;
  reply["countLimit"] = m_rules.countLimit;
  reply["allPlayersGuessCount"] = submissions;
  reply["cumulAllPlayersRotateCount"] = all.empty() ? 0 : all[0][0].Int();
  reply["numberDistriCountList"] = bars;
  reply["numberList"] = own;
  reply["cost"] = m_rules.cost;
  reply["nextBeginTime"] = m_clock.Format(term.nextAt);
  return reply;
}

std::optional<QuizBook::Json> QuizBook::TakeResult(DbConnection& db, std::int64_t playerId) const {
  // Has to run before the update below, which sets the very seen mark this query filters on.
  const auto rows = db.Query(
      "SELECT t.id, t.begin_at, t.end_at, t.winning_number, t.pool, t.winner_id, t.winner_count "
      "FROM quiz_players p JOIN quiz_terms t ON t.id = p.term_id "
      "WHERE p.player_id = ? AND p.seen = 0 AND t.status = ? ORDER BY t.id DESC LIMIT 1",
      {playerId, kSettled});
  if (rows.empty()) return std::nullopt;
  const auto& r = rows[0];
  const std::int64_t termId = r[0].Int();
  // Marks the older results too. If terms 7 and 9 are both settled and unseen, the player gets 9
  // and the next call returns nothing. Terms still open keep seen = 0, so their result can be
  // shown later.
  db.Query(
      "UPDATE quiz_players SET seen = 1 WHERE player_id = ? AND seen = 0 AND term_id IN "
      "(SELECT id FROM quiz_terms WHERE status = ?)",
      {playerId, kSettled});
  const std::int64_t winnerId = r[5].Int();
  std::string nickname, head;
  // A winner_id of 0 means the term had no winner; the name and picture then stay empty.
  if (winnerId != 0) {
    const auto w = db.Query("SELECT nickname, head_img_url FROM players WHERE id = ?", {winnerId});
    if (!w.empty()) {
      nickname = NameOf(winnerId, w[0][0].Text());
      head = w[0][1].Text();
    }
  }
  Json own = Json::array();
  for (const auto& e :
       db.Query("SELECT number FROM quiz_entries WHERE term_id = ? AND player_id = ? ORDER BY id",
                {termId, playerId}))
    own.push_back(e[0].Int());
  Json reply;
  reply["activityId"] = termId;
  reply["beginTime"] = m_clock.Format(r[1].Int());
  reply["endTime"] = m_clock.Format(r[2].Int());
  reply["guessNumber"] = r[3].Int();
  reply["prize"] = r[4].Int();
  reply["playerId"] = winnerId;
  reply["guessCount"] = r[6].Int();
  reply["nickname"] = nickname;
  reply["headImgUrl"] = head;
  reply["preNumberList"] = own;
  return reply;
}

QuizBook::Json QuizBook::Winners(DbConnection& db, int limit) const {
  // The totals cover every settled term with a winner, while the list stops at limit, so
  // totalRecordCount can exceed the number of records sent.
  const auto totals =
      db.Query("SELECT COALESCE(SUM(pool), 0), COUNT(*) FROM quiz_terms WHERE status = ? AND winner_id <> 0",
               {kSettled});
  Json list = Json::array();
  for (const auto& r :
       db.Query("SELECT t.id, t.winning_number, t.pool, t.winner_id, p.nickname, p.head_img_url "
                "FROM quiz_terms t JOIN players p ON p.id = t.winner_id "
                "WHERE t.status = ? AND t.winner_id <> 0 ORDER BY t.id DESC LIMIT ?",
                {kSettled, limit})) {
    list.push_back({{"activityId", r[0].Int()},
                    {"guessNumber", r[1].Int()},
                    {"prize", r[2].Int()},
                    {"playerId", r[3].Int()},
                    {"nickname", NameOf(r[3].Int(), r[4].Text())},
                    {"headImgUrl", r[5].Text()}});
  }
  Json reply;
  reply["totalPrize"] = totals.empty() ? 0 : totals[0][0].Int();
  reply["totalRecordCount"] = totals.empty() ? 0 : totals[0][1].Int();
  reply["recordList"] = list;
  return reply;
}

QuizBook::Json QuizBook::PlayerWins(DbConnection& db, std::int64_t playerId, int limit) const {
  Json list = Json::array();
  for (const auto& r :
       db.Query("SELECT id, winning_number, pool FROM quiz_terms WHERE status = ? AND winner_id = ? "
                "ORDER BY id DESC LIMIT ?",
                {kSettled, playerId, limit}))
    list.push_back({{"activityId", r[0].Int()}, {"guessNumber", r[1].Int()}, {"prize", r[2].Int()}});
  Json reply;
  reply["recordList"] = list;
  return reply;
}

QuizBook::Draw QuizBook::DrawOf(const std::vector<std::int64_t>& numbers) {
  Draw d;
  if (numbers.empty()) return d;
  std::int64_t sum = 0;
  for (auto n : numbers) sum += n;
  const auto count = static_cast<std::int64_t>(numbers.size());
  // Adding half the divisor before dividing rounds halves up without floating point: 10 and 15
  // give (50 + 2) / 4 = 13 for an average of 12.5. This holds for non-negative sums, and Submit
  // refuses negative numbers.
  d.average = (2 * sum + count) / (2 * count);
  std::int64_t best = -1;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const std::int64_t distance = std::llabs(numbers[i] - d.average);
    // A best of -1 means nothing has been compared yet. The strict comparison keeps the earlier
    // entry on a tie: 10 and 16 average 13, both lie 3 away, and index 0 wins.
    if (best < 0 || distance < best) {
      best = distance;
      d.winnerIndex = static_cast<std::int64_t>(i);
    }
  }
  return d;
}

// Handles one term per call, lowest id first, so a caller with several overdue terms repeats it.
bool QuizBook::SettleOne(DbConnection& db, std::int64_t now) const {
  const auto due = db.Query("SELECT id FROM quiz_terms WHERE status = ? AND end_at <= ? ORDER BY id LIMIT 1",
                            {kOpen, now});
  if (due.empty()) return false;
  const std::int64_t termId = due[0][0].Int();
  // Whoever changes the status settles; a second settler waits for the
  // first one's commit and then finds the term settled.
  const auto claimed = db.Query(
      "UPDATE quiz_terms SET status = ?, settled_at = ? WHERE id = ? AND status = ? "
      "RETURNING pool",
      {kSettled, now, termId, kOpen});
  // Another settler took the term between the two queries, so false does not prove that no other
  // term is due.
  if (claimed.empty()) return false;
  const std::int64_t pool = claimed[0][0].Int();
  std::vector<std::int64_t> numbers, players;
  // Read only after the status change, since Submit can no longer add to a term that is not open.
  // The order by id makes the first submission win a tie, and both vectors must stay in step
  // because the draw returns an index.
  for (const auto& r :
       db.Query("SELECT number, player_id FROM quiz_entries WHERE term_id = ? ORDER BY id", {termId})) {
    numbers.push_back(r[0].Int());
    players.push_back(r[1].Int());
  }
  const Draw draw = DrawOf(numbers);
  // Without entries these zeros are stored, together with an average of -1, and nobody is paid.
  std::int64_t winner = 0, winnerCount = 0, prize = 0;
  if (draw.winnerIndex >= 0) {
    winner = players[static_cast<std::size_t>(draw.winnerIndex)];
    const auto c =
        db.Query("SELECT count FROM quiz_players WHERE term_id = ? AND player_id = ?", {termId, winner});
    winnerCount = c.empty() ? 0 : c[0][0].Int();
    prize = pool;
  }
  db.Query("UPDATE quiz_terms SET winning_number = ?, winner_id = ?, winner_count = ? WHERE id = ?",
           {draw.average, winner, winnerCount, termId});
  // The term_id is the primary key here, so a second settlement of the same term would fail on
  // this insert.
  db.Query("INSERT INTO quiz_settlements (term_id, winner_id, prize, settled_at) VALUES (?, ?, ?, ?)",
           {termId, winner, prize, now});
  if (winner != 0 && prize > 0) {
    // The term is already marked settled at this point. Returning normally would let the caller
    // commit it with the prize unpaid, so a failed payment throws instead.
    if (!Ledger::Apply(db, winner, prize, LedgerKind::kQuizPrize, termId,
                       "quiz-prize:" + std::to_string(termId), now))
      throw std::runtime_error("quiz winner " + std::to_string(winner) + " is missing");
  }
  return true;
}

}  // namespace wsserver
