/*
 * Keeps one row per player and day for the daily puzzle, plus one streak row per player. A day's
 * row moves through three states: absent (new), present with null seconds (started) and with
 * seconds filled in (solved). Start creates the row, Solve fills it once and then moves the
 * streak, and Today and Ranking only read. The methods work on the connection they are given and
 * open no transaction, so the two writes of a solve stand or fall together only when the caller
 * runs them in one.
 */
#include "server/daily/DailyBook.h"

#include <algorithm>

#include "server/economy/ServerClock.h"

namespace wsserver {

using Json = nlohmann::ordered_json;

std::string DailyBook::SchemaText(Dialect) {
  return R"(
CREATE TABLE IF NOT EXISTS daily_results (
  player_id BIGINT NOT NULL,
  day BIGINT NOT NULL,
  started_at BIGINT NOT NULL,
  seconds BIGINT,
  solved_at BIGINT,
  PRIMARY KEY (player_id, day)
);
CREATE INDEX IF NOT EXISTS daily_results_rank ON daily_results (day, seconds, solved_at);
CREATE TABLE IF NOT EXISTS daily_streaks (
  player_id BIGINT PRIMARY KEY,
  last_day BIGINT NOT NULL,
  streak BIGINT NOT NULL,
  best BIGINT NOT NULL
);
)";
}

std::int64_t DailyBook::Day(std::int64_t now) const {
  return m_clock.Day(now);
}

DailyBook::Streak DailyBook::StreakOf(DbConnection& db, std::int64_t playerId, std::int64_t today) {
  const auto rows =
      db.Query("SELECT last_day, streak, best FROM daily_streaks WHERE player_id = ?", {playerId});
  if (rows.empty()) return {};
  // A day without a solve between the last solved day and today breaks the streak.
  const std::int64_t last = rows[0][0].Int();
  // A streak that ended yesterday still counts, because today's board can still extend it. With
  // today = 100, a last_day of 99 or 100 shows the stored count and 98 shows 0. The stored row is
  // not changed here; best is returned either way.
  return {last >= today - 1 ? rows[0][1].Int() : 0, rows[0][2].Int()};
}

Json DailyBook::Today(DbConnection& db, std::int64_t playerId, std::int64_t now) const {
  if (!m_rules.enabled) return {{"enabled", false}};
  const std::int64_t day = Day(now);
  const std::string date = m_clock.Format(now).substr(0, 10);
  const DailyPick pick = m_rules.PickFor(day, date);
  const auto rows =
      db.Query("SELECT seconds FROM daily_results WHERE player_id = ? AND day = ?", {playerId, day});
  std::string state = "new";
  std::int64_t seconds = 0;
  if (!rows.empty()) {
    state = rows[0][0].IsNull() ? "started" : "solved";
    if (!rows[0][0].IsNull()) seconds = rows[0][0].Int();
  }
  const Streak streak = StreakOf(db, playerId, day);
  // The seed goes out as text because many JSON readers hold numbers as doubles, which lose
  // exactness above 2^53.
  return {{"enabled", true},
          {"day", day},
          {"date", date},
          {"seed", std::to_string(pick.seed)},
          {"category", pick.category},
          {"difficulty", pick.difficulty},
          {"state", state},
          {"seconds", seconds},
          {"streak", streak.current},
          {"bestStreak", std::max(streak.best, streak.current)}};
}

void DailyBook::Start(DbConnection& db, std::int64_t playerId, std::int64_t now) const {
  if (!m_rules.enabled) return;
  // Keeping the first started_at matters: Solve measures the elapsed time from it, so opening the
  // board again must not restart the count.
  db.Query("INSERT INTO daily_results (player_id, day, started_at) VALUES (?, ?, ?) "
           "ON CONFLICT (player_id, day) DO NOTHING",
           {playerId, Day(now), now});
}

DailyBook::SolveResult DailyBook::Solve(DbConnection& db, std::int64_t playerId, std::int64_t day,
                                        std::int64_t seconds, std::int64_t now) const {
  if (!m_rules.enabled) return {DailySolveOutcome::Disabled};
  // The day turns at the server's midnight, so a board started before it can no longer be solved
  // after it.
  if (day != Day(now)) return {DailySolveOutcome::OtherDay};
  if (seconds < 1 || seconds > m_rules.maxSeconds) return {DailySolveOutcome::BadTime};
  const auto rows = db.Query("SELECT started_at, seconds FROM daily_results WHERE player_id = ? AND day = ?",
                             {playerId, day});
  if (rows.empty()) return {DailySolveOutcome::NotStarted};
  if (!rows[0][1].IsNull()) return {DailySolveOutcome::AlreadySolved, rows[0][1].Int()};
  // With started_at 1000 and now 1090, seen is 90: a reported 40 is recorded as 40, a reported 200
  // as 90. The lower bound of 1 covers a solve in the same second as the start and a clock that
  // was moved back.
  const std::int64_t seen = std::max<std::int64_t>(1, now - rows[0][0].Int());
  const std::int64_t recorded = std::min(seconds, seen);
  // Only the first of two racing solves writes the time and moves the streak.
  const auto updated = db.Query(
      "UPDATE daily_results SET seconds = ?, solved_at = ? WHERE player_id = ? AND day = ? AND seconds IS NULL "
      "RETURNING seconds",
      {recorded, now, playerId, day});
  // No returned row means another solve filled in seconds after the read above. Its time is
  // reported and the streak is left alone, so a day is not counted twice.
  if (updated.empty()) {
    const auto again =
        db.Query("SELECT seconds FROM daily_results WHERE player_id = ? AND day = ?", {playerId, day});
    return {DailySolveOutcome::AlreadySolved, again.empty() || again[0][0].IsNull() ? 0 : again[0][0].Int()};
  }
  // With day = 100, a row of last_day 99, streak 4, best 4 becomes streak 5, best 5; with last_day
  // 97 it becomes streak 1 and best stays 4. The right-hand sides see the row as it was before the
  // update, which is why best works out streak + 1 again. The placeholders are positional, so the
  // argument list must follow any change to the text.
  db.Query(
      "INSERT INTO daily_streaks (player_id, last_day, streak, best) VALUES (?, ?, 1, 1) "
      "ON CONFLICT (player_id) DO UPDATE SET "
      "streak = CASE WHEN daily_streaks.last_day = ? THEN daily_streaks.streak + 1 "
      "WHEN daily_streaks.last_day = ? THEN daily_streaks.streak ELSE 1 END, "
      "best = CASE WHEN daily_streaks.last_day = ? AND daily_streaks.streak + 1 > daily_streaks.best "
      "THEN daily_streaks.streak + 1 ELSE daily_streaks.best END, "
      "last_day = CASE WHEN daily_streaks.last_day > ? THEN daily_streaks.last_day ELSE ? END",
      {playerId, day, day - 1, day, day - 1, day, day});
  return {DailySolveOutcome::Solved, recorded};
}

Json DailyBook::Ranking(DbConnection& db, std::int64_t playerId, std::int64_t now) const {
  const std::int64_t day = Day(now);
  Json top = Json::array();
  const auto rows = db.Query(
      "SELECT r.player_id, p.nickname, r.seconds FROM daily_results r JOIN players p ON p.id = r.player_id "
      "WHERE r.day = ? AND r.seconds IS NOT NULL ORDER BY r.seconds, r.solved_at, r.player_id LIMIT ?",
      {day, static_cast<std::int64_t>(m_rules.rankingLimit)});
  int place = 0;
  for (const auto& row : rows)
    top.push_back({{"place", ++place}, {"playerId", row[0].Int()}, {"name", row[1].Text()}, {"seconds", row[2].Int()}});
  std::int64_t own = 0;
  std::int64_t ownPlace = 0;
  const auto mine = db.Query(
      "SELECT seconds, solved_at FROM daily_results WHERE player_id = ? AND day = ? AND seconds IS NOT NULL",
      {playerId, day});
  // The place is counted, not looked up in the list, so a player beyond rankingLimit gets one too:
  // two solves ahead give place 3. The condition spells out the ORDER BY above (seconds,
  // solved_at, player_id), and the two must change together.
  if (!mine.empty()) {
    own = mine[0][0].Int();
    const auto ahead = db.Query(
        "SELECT COUNT(*) FROM daily_results WHERE day = ? AND seconds IS NOT NULL AND "
        "(seconds < ? OR (seconds = ? AND (solved_at < ? OR (solved_at = ? AND player_id < ?))))",
        {day, own, own, mine[0][1].Int(), mine[0][1].Int(), playerId});
    ownPlace = ahead[0][0].Int() + 1;
  }
  return {{"day", day}, {"top", top}, {"place", ownPlace}, {"seconds", own}};
}

}  // namespace wsserver
