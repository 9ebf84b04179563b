/*
 * Runs the life of a scratch card: stock is set up per round, a card is opened with a prize drawn
 * by weight, and the prize is paid out on a claim. Open stores the drawn prize in scratch_cards
 * and Claim pays from that row, so the two are tied by player, round id and the open status. Both
 * return early after some writes, so the caller must commit only on Opened or Claimed. Data, Odds
 * and Ranking only read. Server day and second of day come from the clock, applied to the time the
 * caller passes in.
 */
#include "server/scratch/ScratchBook.h"

#include <random>

#include "server/economy/ServerClock.h"
#include "server/redpacket/DayCounter.h"

namespace wsserver {
namespace {

constexpr const char* kOpen = "open";
constexpr const char* kClaimed = "claimed";
// Open raises the day counter under this name and Data reads it back, so both must use the same
// one.
constexpr const char* kOpenedCounter = "scratchcards";
// Round states in the data reply: not begun, running and over.
constexpr int kLocked = 0, kPending = 1, kTimeout = 2;

// Each thread seeds its own engine once, so draws need no lock. The distribution includes both
// ends, hence bound - 1; bound must be at least 1.
std::int64_t SystemDraw(std::int64_t bound) {
  thread_local std::mt19937_64 engine{std::random_device{}()};
  return std::uniform_int_distribution<std::int64_t>(0, bound - 1)(engine);
}

}  // namespace

// The rules and the clock are kept as references and must outlive the book. Without a draw of the
// caller's own, SystemDraw is used; passing one makes the prizes predictable.
ScratchBook::ScratchBook(const ScratchRules& rules, const ServerClock& clock, Draw draw)
    : m_rules(rules), m_clock(clock), m_draw(draw ? std::move(draw) : Draw(SystemDraw)) {}

std::string ScratchBook::SchemaText(Dialect dialect) {
  // Both forms let the database assign the id, which Claim later uses in the ledger reference.
  const std::string id = dialect == Dialect::Sqlite ? "INTEGER PRIMARY KEY" : "BIGSERIAL PRIMARY KEY";
  return R"(
CREATE TABLE IF NOT EXISTS scratch_stock (
  round_id BIGINT NOT NULL,
  type BIGINT NOT NULL,
  count BIGINT NOT NULL,
  left_count BIGINT NOT NULL CHECK (left_count >= 0),
  PRIMARY KEY (round_id, type)
);
CREATE TABLE IF NOT EXISTS scratch_cards (
  id )" + id + R"(,
  player_id BIGINT NOT NULL,
  round_id BIGINT NOT NULL,
  type BIGINT NOT NULL,
  cate BIGINT NOT NULL,
  count BIGINT NOT NULL,
  status TEXT NOT NULL,
  paid BIGINT NOT NULL DEFAULT 0,
  opened_at BIGINT NOT NULL,
  claimed_at BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS scratch_cards_player ON scratch_cards (player_id, round_id, status);
CREATE TABLE IF NOT EXISTS scratch_firecrackers (
  day BIGINT NOT NULL,
  player_id BIGINT NOT NULL,
  count BIGINT NOT NULL,
  updated_at BIGINT NOT NULL,
  PRIMARY KEY (day, player_id)
);
CREATE INDEX IF NOT EXISTS scratch_firecrackers_rank ON scratch_firecrackers (day, count);
)" + ScratchCash::SchemaText(dialect);
}

// Adds the stock rows of all the day's rounds that are not there yet. Existing rows keep their
// left_count, so calling this on each opening does not refill a round, and a stock changed in the
// rules has no effect on rounds already stored. On day 20000 the round with index 2 gets the id
// 2000002.
void ScratchBook::EnsureRounds(DbConnection& db, std::int64_t day) const {
  for (std::size_t i = 0; i < m_rules.rounds.size(); ++i) {
    for (const auto& [type, count] : m_rules.rounds[i].stock) {
      db.Query(
          "INSERT INTO scratch_stock (round_id, type, count, left_count) VALUES (?, ?, ?, ?) "
          "ON CONFLICT (round_id, type) DO NOTHING",
          {RoundId(day, static_cast<int>(i)), type, count, count});
    }
  }
}

// Walks the prizes and takes each weight off the pick until it falls inside one. With weights 70,
// 25 and 5, a pick of 80 passes the first, becomes 10 and lands in the second. The last prize is
// the fallback for a pick beyond all weights, so a kind needs at least one prize. The result
// refers into the rules.
const ScratchPrize& ScratchBook::DrawPrize(const ScratchCardKind& kind) const {
  std::int64_t pick = m_draw(kind.TotalWeight());
  for (const auto& prize : kind.prizes) {
    if (pick < prize.weight) return prize;
    pick -= prize.weight;
  }
  return kind.prizes.back();
}

ScratchOpened ScratchBook::Open(DbConnection& db, const ScratchPlayer& player, std::int64_t scratchId,
                                int type) const {
  ScratchOpened result;
  if (!m_rules.enabled) return result.outcome = ScratchOpenOutcome::Disabled, result;
  const std::int64_t day = m_clock.Day(player.now);
  const int running = m_rules.RunningRound(m_clock.SecondOfDay(player.now));
  if (running < 0) return result.outcome = ScratchOpenOutcome::NoRound, result;
  // The client names the round it saw; if another has begun since, the card must not come out of
  // the new round's stock.
  if (scratchId != RoundId(day, running)) return result.outcome = ScratchOpenOutcome::RoundClosed, result;
  const ScratchCardKind* kind = m_rules.FindKind(type);
  if (!kind) return result.outcome = ScratchOpenOutcome::NoKind, result;
  // This comes before the stock and the daily counter are touched, so a repeated request changes
  // neither.
  const auto held = db.Query(
      "SELECT cate, count FROM scratch_cards WHERE player_id = ? AND round_id = ? AND status = ? ORDER BY id LIMIT 1",
      {player.id, scratchId, kOpen});
  if (!held.empty()) {
    result.outcome = ScratchOpenOutcome::Opened;
    result.cate = static_cast<int>(held[0][0].Int());
    result.count = held[0][1].Int();
    return result;
  }
  EnsureRounds(db, day);
  // Check and decrement are one statement, so two players after the last card cannot both get it.
  // No row comes back when the stock is used up or the round has no stock of this type.
  const auto taken = db.Query(
      "UPDATE scratch_stock SET left_count = left_count - 1 WHERE round_id = ? AND type = ? AND left_count > 0 "
      "RETURNING left_count",
      {scratchId, type});
  if (taken.empty()) return result.outcome = ScratchOpenOutcome::SoldOut, result;
  // A zero from the counter means the daily limit is reached. The stock has already been lowered
  // here, so the caller has to discard the transaction to put the card back.
  if (DayCounter::Increment(db, player.id, day, kOpenedCounter, m_rules.dailyLimit) == 0) return result.outcome = ScratchOpenOutcome::DailyLimit, result;
  const ScratchPrize& prize = DrawPrize(*kind);
  // The prize is fixed in the row now. Claim reads it from there, so later changes of the rules do
  // not alter an opened card.
  db.Query(
      "INSERT INTO scratch_cards (player_id, round_id, type, cate, count, status, opened_at) "
      "VALUES (?, ?, ?, ?, ?, ?, ?)",
      {player.id, scratchId, type, prize.cate, prize.count, kOpen, player.now});
  result.outcome = ScratchOpenOutcome::Opened;
  result.cate = prize.cate;
  result.count = prize.count;
  return result;
}

ScratchClaimed ScratchBook::Claim(DbConnection& db, const ScratchPlayer& player, std::int64_t scratchId,
                                  bool isDouble, const std::function<bool()>& useVideo) const {
  // The outcome starts as NoCard and becomes Claimed only at the very end, so a return halfway
  // through reports no success.
  ScratchClaimed result;
  const auto card = db.Query(
      "SELECT id, cate, count FROM scratch_cards WHERE player_id = ? AND round_id = ? AND status = ? "
      "ORDER BY id LIMIT 1",
      {player.id, scratchId, kOpen});
  if (card.empty()) return result;
  const std::int64_t day = m_clock.Day(player.now);
  const int running = m_rules.RunningRound(m_clock.SecondOfDay(player.now));
  // A card can be claimed only while its own round runs; once the round ends it stays open in the
  // table but is no longer paid.
  if (running < 0 || RoundId(day, running) != scratchId) return result.outcome = ScratchClaimOutcome::RoundClosed, result;
  const std::int64_t cardId = card[0][0].Int();
  const int cate = static_cast<int>(card[0][1].Int());
  // A cash prize ignores the wish to double: it is paid once and no video credit is used up.
  const bool doubled = isDouble && cate != ScratchCate::kCash;
  // The credit is taken before the card is marked, so a later return without Claimed must be
  // rolled back to restore it.
  if (doubled && !useVideo()) return result.outcome = ScratchClaimOutcome::NoVideo, result;
  const std::int64_t paid = card[0][2].Int() * (doubled ? 2 : 1);
  // The guarded change makes every other claim of the card find nothing.
  if (db.Query("UPDATE scratch_cards SET status = ?, paid = ?, claimed_at = ? WHERE id = ? AND status = ? "
               "RETURNING id",
               {kClaimed, paid, player.now, cardId, kOpen})
          .empty())
    return result;
  // The card id makes the reference unique, which ties each ledger entry to one card.
  const std::string reference = "scratch:" + std::to_string(cardId);
  // If the ledger refuses, the card is already marked as claimed, so the transaction must be
  // discarded or the prize is lost.
  if (cate == ScratchCate::kPoints) {
    auto b = Ledger::Apply(db, player.id, paid, LedgerKind::kScratch, cardId, reference, player.now);
    if (!b) return result;
    result.points = *b;
  } else {
    // Other prizes leave the points alone; the current score and msg_id are read just to fill the
    // reply.
    const auto row = db.Query("SELECT score, msg_id FROM players WHERE id = ?", {player.id});
    if (!row.empty()) result.points = {row[0][0].Int(), row[0][1].Int()};
  }
  if (cate == ScratchCate::kCash) {
    auto c = ScratchCash::Apply(db, player.id, paid, "scratch", reference, player.now);
    if (!c) return result;
    result.cash = *c;
  } else {
    result.cash = ScratchCash::Get(db, player.id);
  }
  if (cate == ScratchCate::kFirecracker) {
    // Adds to the player's total of the day: 20 firecrackers and then 15 doubled make 50. The time
    // of the last gain is kept because Ranking breaks ties by it.
    db.Query(
        "INSERT INTO scratch_firecrackers (day, player_id, count, updated_at) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (day, player_id) DO UPDATE SET count = scratch_firecrackers.count + ?, updated_at = ?",
        {day, player.id, paid, player.now, paid, player.now});
  }
  result.outcome = ScratchClaimOutcome::Claimed;
  result.cate = cate;
  result.paid = paid;
  return result;
}

ScratchBook::Json ScratchBook::Data(DbConnection& db, const ScratchPlayer& player) const {
  const std::int64_t day = m_clock.Day(player.now);
  const std::int64_t secondOfDay = m_clock.SecondOfDay(player.now);
  Json reply;
  reply["scratchEnabled"] = m_rules.enabled;
  reply["amount"] = static_cast<double>(ScratchCash::Get(db, player.id).cents) / 100.0;
  reply["scratchCount"] = DayCounter::Get(db, player.id, day, kOpenedCounter);
  reply["dailyScratchCount"] = m_rules.dailyLimit;
  Json list = Json::array();
  for (std::size_t i = 0; i < m_rules.rounds.size(); ++i) {
    const ScratchRound& round = m_rules.rounds[i];
    const std::int64_t id = RoundId(day, static_cast<int>(i));
    // A round covers its begin but not its end: beginning at hour 10 for 2 hours it runs from
    // second 36000 up to 43199, and at 43200 it is over.
    const std::int64_t begin = round.beginHour * 3600LL, end = begin + round.intervalHour * 3600LL;
    Json section;
    section["scratchId"] = id;
    section["beginHour"] = round.beginHour;
    section["intervalHour"] = round.intervalHour;
    section["status"] = !m_rules.enabled || secondOfDay < begin ? kLocked : secondOfDay < end ? kPending : kTimeout;
    Json cards = Json::array();
    for (const auto& [type, count] : round.stock) {
      // Stock rows are created by the first opening that gets as far as EnsureRounds. Until then
      // the full count from the rules is shown, which keeps this method free of writes.
      std::int64_t left = count;
      const auto row = db.Query("SELECT left_count FROM scratch_stock WHERE round_id = ? AND type = ?", {id, type});
      if (!row.empty()) left = row[0][0].Int();
      // Cards left over in a finished round can no longer be opened, so none are shown.
      if (secondOfDay >= end) left = 0;
      cards.push_back(Json{{"type", type}, {"count", count}, {"leftCount", left}});
    }
    section["cardCountList"] = cards;
    list.push_back(section);
  }
  reply["scratchList"] = list;
  reply["odds"] = Odds();
  return reply;
}

// Each probability is the prize's weight over the same total DrawPrize draws from, so 25 of 100
// gives 0.25.
ScratchBook::Json ScratchBook::Odds() const {
  Json odds = Json::array();
  for (const auto& kind : m_rules.kinds) {
    const double total = static_cast<double>(kind.TotalWeight());
    Json prizes = Json::array();
    for (const auto& p : kind.prizes)
      prizes.push_back(Json{{"cate", p.cate}, {"count", p.count}, {"probability", static_cast<double>(p.weight) / total}});
    odds.push_back(Json{{"type", kind.type}, {"prizes", prizes}});
  }
  return odds;
}

ScratchBook::Json ScratchBook::OddsTables(const ScratchRules& rules) {
  Json tables = Json::array();
  // With scratch cards switched off there are no tables to publish, while Odds still lists them.
  if (!rules.enabled) return tables;
  for (const auto& kind : rules.kinds) {
    const double total = static_cast<double>(kind.TotalWeight());
    Json prizes = Json::array();
    for (const auto& p : kind.prizes)
      prizes.push_back(Json{{"cate", p.cate},
                            {"count", p.count},
                            {"weight", p.weight},
                            {"probability", static_cast<double>(p.weight) / total}});
    tables.push_back(
        Json{{"table", "scratch" + std::to_string(kind.type)}, {"kind", "weights"}, {"prizes", prizes}});
  }
  return tables;
}

ScratchBook::Json ScratchBook::Ranking(DbConnection& db, std::int64_t playerId, std::int64_t day,
                                       std::int64_t start, std::int64_t stop, bool reverse) const {
  // Start is fixed first because the cap on stop depends on it. With a limit of 50, a request for
  // 10 to 100 becomes 10 to 59. A stop below start gives an empty list, but the player's own place
  // is still worked out.
  start = std::max<std::int64_t>(start, 0);
  stop = std::min<std::int64_t>(stop, start + m_rules.rankingLimit - 1);
  Json list = Json::array();
  if (stop >= start) {
    // Time and player id after the count leave no ties, so pages do not overlap. The second order
    // is the exact reverse of the first.
    const std::string order = reverse ? "f.count DESC, f.updated_at ASC, f.player_id ASC"
                                      : "f.count ASC, f.updated_at DESC, f.player_id DESC";
    const auto rows = db.Query(
        "SELECT f.player_id, f.count, p.nickname, p.head_img_url FROM scratch_firecrackers f "
        "JOIN players p ON p.id = f.player_id WHERE f.day = ? AND f.count > 0 ORDER BY " + order +
            " LIMIT ? OFFSET ?",
        {day, stop - start + 1, start});
    std::int64_t place = start + 1;
    for (const auto& r : rows) {
      list.push_back(Json{{"ranking", place++},
                          {"playerId", r[0].Int()},
                          {"score", r[1].Int()},
                          {"nickname", r[2].Text()},
                          {"headImgUrl", r[3].Text()}});
    }
  }
  Json reply;
  std::int64_t myScore = 0, myRanking = 0;
  const auto own = db.Query("SELECT count, updated_at FROM scratch_firecrackers WHERE day = ? AND player_id = ?",
                            {day, playerId});
  // A player without firecrackers on that day keeps place 0 and score 0, meaning not ranked.
  if (!own.empty() && own[0][0].Int() > 0) {
    myScore = own[0][0].Int();
    // Counts the rows ahead by the same keys as the highest-first order: a higher count, an equal
    // count reached earlier, or the same second with a lower id. With one player at 30 and another
    // who reached 20 earlier, a player at 20 has two ahead and is third.
    const auto ahead = db.Query(
        "SELECT COUNT(*) FROM scratch_firecrackers WHERE day = ? AND (count > ? OR (count = ? AND "
        "(updated_at < ? OR (updated_at = ? AND player_id < ?))))",
        {day, myScore, myScore, own[0][1].Int(), own[0][1].Int(), playerId});
    myRanking = ahead[0][0].Int() + 1;
  }
  reply["myRanking"] = myRanking;
  reply["myScore"] = myScore;
  reply["rankingList"] = list;
  return reply;
}

}  // namespace wsserver
