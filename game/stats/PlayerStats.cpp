/*
 * Tallies words, hints, completed boards and playing times, merges two tallies, and keeps them in
 * a JSON file. Boards are counted per category and difficulty but times per difficulty alone, so
 * one finished board changes both maps. Save writes what ToJson gives and Load checks it through
 * FromJson, so a change to the keys or types has to be made in both.
 */
#include "game/stats/PlayerStats.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "core/Log.h"

namespace game {
namespace {
using Json = nlohmann::json;
// FromJson accepts this number only, so raising it makes existing files unreadable unless a
// conversion is added.
constexpr int kVersion = 1;

// Leaves out untouched on failure. The upper limit keeps the value within a 32-bit int, and a
// number written with a fraction, even 3.0, is refused.
bool Count(const Json& j, const char* key, int& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1000000000)
    return false;
  out = it->get<int>();
  return true;
}

bool Seconds(const Json& j, const char* key, double& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number() || it->get<double>() < 0.0 || it->get<double>() > 1e12) return false;
  out = it->get<double>();
  return true;
}
}  // namespace

void PlayerStats::AddBoardCompleted(const std::string& category, const std::string& difficulty, double seconds) {
  ++m_boards[{category, difficulty}];
  Times& t = m_times[difficulty];
  if (seconds < 0.0) seconds = 0.0;
  ++t.boards;
  t.totalSeconds += seconds;
  // The first board sets the best time outright, as there is no earlier one to compare with. Times
  // of 90, 75 and 80 give 3 boards, a total of 245 and a best of 75.
  if (t.boards == 1 || seconds < t.bestSeconds) t.bestSeconds = seconds;
}

// Summed from the map on demand, so there is no separate total to keep in step.
int PlayerStats::BoardsCompleted() const {
  int n = 0;
  for (const auto& [key, count] : m_boards) n += count;
  return n;
}

PlayerStats PlayerStats::Combined(const PlayerStats& a, const PlayerStats& b) {
  PlayerStats out = a;
  out.m_source.clear();  // figures of more than one installation
  out.m_words += b.m_words;
  out.m_hints += b.m_hints;
  for (const auto& [key, count] : b.m_boards) out.m_boards[key] += count;
  for (const auto& [difficulty, t] : b.m_times) {
    // An entry without boards has no real best time, and its value could wrongly win the minimum.
    if (t.boards == 0) continue;
    Times& o = out.m_times[difficulty];
    // Has to read o.boards before the next line adds to it: 0 still means that the first tally has
    // no time for this difficulty.
    o.bestSeconds = o.boards == 0 ? t.bestSeconds : std::min(o.bestSeconds, t.bestSeconds);
    o.boards += t.boards;
    o.totalSeconds += t.totalSeconds;
  }
  return out;
}

std::string PlayerStats::ToJson() const {
  // An array, because the map's key is a pair and a JSON object key is a single string.
  Json boards = Json::array();
  for (const auto& [key, count] : m_boards)
    boards.push_back({{"category", key.first}, {"difficulty", key.second}, {"completed", count}});
  Json times = Json::object();
  for (const auto& [difficulty, t] : m_times)
    times[difficulty] = {{"boards", t.boards}, {"totalSeconds", t.totalSeconds}, {"bestSeconds", t.bestSeconds}};
  Json j{{"version", kVersion}, {"wordsFound", m_words}, {"hintsUsed", m_hints}, {"boards", boards}, {"times", times}};
  if (!m_source.empty()) j["source"] = m_source;
  return j.dump(1);
}

std::optional<PlayerStats> PlayerStats::FromJson(const std::string& text, std::string& error) {
  // The last argument turns parse exceptions off; bad text gives a discarded value instead, which
  // the next line tests.
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = "not a JSON object", std::nullopt;
  // A missing version reads as 0 and is refused like any other mismatch.
  if (j.value("version", 0) != kVersion) return error = "unknown version", std::nullopt;
  PlayerStats s;
  if (auto source = j.find("source"); source != j.end() && source->is_string()) s.m_source = source->get<std::string>();
  if (!Count(j, "wordsFound", s.m_words) || !Count(j, "hintsUsed", s.m_hints))
    return error = "wordsFound or hintsUsed is not a count", std::nullopt;
  auto boards = j.find("boards");
  auto times = j.find("times");
  if (boards == j.end() || !boards->is_array() || times == j.end() || !times->is_object())
    return error = "boards or times is missing", std::nullopt;
  for (const auto& b : *boards) {
    int completed = 0;
    if (!b.is_object() || !b.contains("category") || !b["category"].is_string() || !b.contains("difficulty") ||
        !b["difficulty"].is_string() || !Count(b, "completed", completed))
      return error = "a board entry is malformed", std::nullopt;
    // If a category and difficulty pair is listed twice, the later count replaces the earlier one;
    // they are not added.
    s.m_boards[{b["category"].get<std::string>(), b["difficulty"].get<std::string>()}] = completed;
  }
  for (const auto& [difficulty, t] : times->items()) {
    Times out;
    if (!t.is_object() || !Count(t, "boards", out.boards) || !Seconds(t, "totalSeconds", out.totalSeconds) ||
        !Seconds(t, "bestSeconds", out.bestSeconds))
      return error = "the times of " + difficulty + " are malformed", std::nullopt;
    s.m_times[difficulty] = out;
  }
  return s;
}

PlayerStats PlayerStats::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened, as on a first run, gives empty statistics without an error.
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  // Closed before the rename below, since Windows may refuse to rename an open file.
  in.close();
  std::string error;
  if (auto stats = FromJson(text.str(), error)) return *stats;
  std::error_code ec;
  std::filesystem::rename(path, path + ".bad", ec);
  wslog::Error("[PlayerStats] The statistics file ", path, " is unreadable (", error, "); kept as ", path,
               ".bad and started afresh.");
  return {};
}

// Writes to a temporary file and then renames it over the real one, so a write that fails midway
// leaves the previous statistics as they were. The inner block closes the stream before the
// rename.
bool PlayerStats::Save(const std::string& path) const {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << ToJson();
    if (!out.flush()) {
      wslog::Error("[PlayerStats] Cannot write ", temp, ".");
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    wslog::Error("[PlayerStats] Cannot replace ", path, ": ", ec.message());
    return false;
  }
  return true;
}

}  // namespace game
