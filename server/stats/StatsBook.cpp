/*
 * Validates uploaded play statistics, stores them per player and source, and adds the sources up
 * into account figures. Parse accepts a whole upload or nothing, Merge folds the accepted figures
 * into rows, Account rebuilds figures from those rows, and ToJson writes them in the layout Parse
 * reads. Uploads must hold running totals of their source, not increases, because Merge keeps the
 * best value seen and does not add. Times are whole milliseconds inside and seconds in JSON.
 */
#include "server/stats/StatsBook.h"

#include <cctype>
#include <cmath>

namespace wsserver {
namespace {

using Json = nlohmann::json;
constexpr int kVersion = 1;
constexpr std::int64_t kMaxCount = 1000000000;
// At this limit a time is 1e12 milliseconds, which fits easily in 64 bits.
constexpr double kMaxSeconds = 1e9;

// Kinds of stored figure; "tbest" merges by the smallest value, the others by the largest.
constexpr const char* kWords = "words";
constexpr const char* kHints = "hints";
constexpr const char* kBoards = "boards";
constexpr const char* kTimeBoards = "tboards";
constexpr const char* kTimeTotal = "ttotal";
// The kind names are stored in the rows, and Merge repeats 'tbest' literally in its SQL, so
// renaming one needs both places and the existing data changed.
constexpr const char* kTimeBest = "tbest";

// Takes integers only, so 3.0 is refused. An unsigned value too large for long long turns negative
// in the conversion and fails the range check as well.
bool Count(const Json& j, const char* key, std::int64_t& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return false;
  const auto v = it->get<long long>();
  if (v < 0 || v > kMaxCount) return false;
  out = v;
  return true;
}

// Rounds to the nearest millisecond: 12.3456 seconds become 12346. The finite and range checks
// come first because llround has no defined result for values it cannot represent.
bool Millis(const Json& j, const char* key, std::int64_t& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return false;
  const double s = it->get<double>();
  if (!std::isfinite(s) || s < 0.0 || s > kMaxSeconds) return false;
  out = std::llround(s * 1000.0);
  return true;
}

// The limit counts bytes, not characters. out is overwritten even when the name is then refused.
bool Name(const Json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return !out.empty() && out.size() <= StatsBook::kMaxNameBytes;
}

}  // namespace

std::optional<StatsFigures> StatsFigures::Parse(const std::string& text, std::string& error) {
  // The last argument turns exceptions off; malformed text gives a discarded value, tested next.
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = "not a JSON object", std::nullopt;
  if (j.value("version", 0) != kVersion) return error = "unknown version", std::nullopt;
  StatsFigures f;
  if (!Count(j, "wordsFound", f.words) || !Count(j, "hintsUsed", f.hints))
    return error = "wordsFound or hintsUsed", std::nullopt;
  auto boards = j.find("boards");
  auto times = j.find("times");
  if (boards == j.end() || !boards->is_array() || times == j.end() || !times->is_object())
    return error = "boards or times", std::nullopt;
  // Boards and difficulties share one limit, checked before the loops, which bounds the rows a
  // single upload can write; a difficulty takes up to three.
  if (boards->size() + times->size() > StatsBook::kMaxEntries)
    return error = "too many entries", std::nullopt;
  for (const auto& b : *boards) {
    std::string category, difficulty;
    std::int64_t completed = 0;
    if (!b.is_object() || !Name(b, "category", category) || !Name(b, "difficulty", difficulty) ||
        !Count(b, "completed", completed))
      return error = "a board entry", std::nullopt;
    // If an upload lists the same category and difficulty twice, the later entry replaces the
    // earlier.
    f.boards[{category, difficulty}] = completed;
  }
  // Three boards with a best of 40 seconds and a total of 150 pass; a total of 30 would fail. For
  // a single board, best and total may be equal. Zero boards are accepted if both times are zero.
  for (const auto& [difficulty, t] : times->items()) {
    Times out;
    if (difficulty.empty() || difficulty.size() > StatsBook::kMaxNameBytes || !t.is_object() ||
        !Count(t, "boards", out.boards) || !Millis(t, "totalSeconds", out.totalMs) ||
        !Millis(t, "bestSeconds", out.bestMs))
      return error = "the times of a difficulty", std::nullopt;
    // A best time needs a board, and cannot be longer than all boards together.
    if ((out.boards == 0 && (out.bestMs != 0 || out.totalMs != 0)) || out.bestMs > out.totalMs)
      return error = "the times of " + difficulty + " do not add up", std::nullopt;
    f.times[difficulty] = out;
  }
  return f;
}

nlohmann::ordered_json StatsFigures::ToJson() const {
  nlohmann::ordered_json b = nlohmann::ordered_json::array();
  for (const auto& [key, count] : boards)
    b.push_back({{"category", key.first}, {"difficulty", key.second}, {"completed", count}});
  nlohmann::ordered_json t = nlohmann::ordered_json::object();
  for (const auto& [difficulty, x] : times)
    t[difficulty] = {{"boards", x.boards},
                     {"totalSeconds", static_cast<double>(x.totalMs) / 1000.0},
                     {"bestSeconds", static_cast<double>(x.bestMs) / 1000.0}};
  return {{"version", kVersion}, {"wordsFound", words}, {"hintsUsed", hints}, {"boards", b}, {"times", t}};
}

// The primary key is also the conflict target of the upsert in Merge, so the two column lists must
// stay the same.
std::string StatsBook::SchemaText(Dialect) {
  return R"(
CREATE TABLE IF NOT EXISTS player_stats (
  player_id BIGINT NOT NULL,
  source TEXT NOT NULL,
  kind TEXT NOT NULL,
  category TEXT NOT NULL,
  difficulty TEXT NOT NULL,
  value BIGINT NOT NULL,
  PRIMARY KEY (player_id, source, kind, category, difficulty)
);
)";
}

bool StatsBook::ValidSource(const std::string& source) {
  if (source.size() < 8 || source.size() > 64) return false;
  // unsigned char matters: isalnum is undefined for the negative values a plain char can hold.
  for (unsigned char c : source)
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  return true;
}

// With 5 boards stored, an upload of 3 leaves 5 and one of 7 stores 7; a best time of 40000 gives
// way to 35000 but not to 45000.
void StatsBook::Merge(DbConnection& db, std::int64_t playerId, const std::string& source,
                      const StatsFigures& figures) {
  // One upsert per figure: the row keeps the larger count (the smaller best
  // time), so uploads in any order and any number of times give the same rows.
  const auto put = [&](const char* kind, const std::string& category, const std::string& difficulty,
                       std::int64_t value) {
    db.Query(
        "INSERT INTO player_stats (player_id, source, kind, category, difficulty, value) VALUES (?, ?, ?, ?, "
        "?, ?) "
        "ON CONFLICT (player_id, source, kind, category, difficulty) DO UPDATE SET value = CASE "
        "WHEN player_stats.kind = 'tbest' THEN "
        "(CASE WHEN excluded.value < player_stats.value THEN excluded.value ELSE player_stats.value END) "
        "ELSE (CASE WHEN excluded.value > player_stats.value THEN excluded.value ELSE player_stats.value "
        "END) END",
        {playerId, source, kind, category, difficulty, value});
  };
  // Zero counts are not stored: they could not raise a row, and Account needs no row for them.
  if (figures.words > 0) put(kWords, "", "", figures.words);
  if (figures.hints > 0) put(kHints, "", "", figures.hints);
  for (const auto& [key, count] : figures.boards)
    if (count > 0) put(kBoards, key.first, key.second, count);
  for (const auto& [difficulty, t] : figures.times) {
    // Necessary, not just a saving: the best time of an unplayed difficulty is 0, which would win
    // as the smallest value and stay for good.
    if (t.boards == 0) continue;
    put(kTimeBoards, "", difficulty, t.boards);
    put(kTimeTotal, "", difficulty, t.totalMs);
    put(kTimeBest, "", difficulty, t.bestMs);
  }
}

StatsFigures StatsBook::Account(DbConnection& db, std::int64_t playerId, const std::string& exceptSource) {
  // Counts and total times add up over sources, while the best time is the minimum. Sources with 5
  // and 3 boards and bests of 40000 and 35000 give 8 and 35000. Rows of exceptSource enter
  // neither. The cast matters in PostgreSQL, where a sum of BIGINT is NUMERIC.
  const auto rows = db.Query(
      "SELECT kind, category, difficulty, CAST(SUM(value) AS BIGINT), MIN(value) FROM player_stats "
      "WHERE player_id = ? AND source <> ? GROUP BY kind, category, difficulty",
      {playerId, exceptSource});
  StatsFigures f;
  // Rows may come in any order; the three time kinds of a difficulty meet in one entry, created by
  // whichever arrives first. An unknown kind is ignored.
  for (const auto& row : rows) {
    const std::string kind = row[0].Text();
    const std::int64_t sum = row[3].Int();
    if (kind == kWords) {
      f.words = sum;
    } else if (kind == kHints) {
      f.hints = sum;
    } else if (kind == kBoards) {
      f.boards[{row[1].Text(), row[2].Text()}] = sum;
    } else if (kind == kTimeBoards) {
      f.times[row[2].Text()].boards = sum;
    } else if (kind == kTimeTotal) {
      f.times[row[2].Text()].totalMs = sum;
    } else if (kind == kTimeBest) {
      f.times[row[2].Text()].bestMs = row[4].Int();
    }
  }
  return f;
}

}  // namespace wsserver
