#pragma once
// The rules of the daily puzzle, read from the "daily" section of the server
// configuration: the categories and difficulties a day's board is drawn
// from, boards fixed for chosen dates, and the length of the ranking.

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wsserver {

// One day's board: every client builds the same letters from these.
struct DailyPick {
  std::uint64_t seed = 0;
  std::string category;  // the category's name in the game's word lists
  int difficulty = 0;    // index into the game's difficulty list (the board's size)
};

struct DailyRules {
  bool enabled = false;  // no "daily" section = no daily puzzle
  std::vector<std::string> categories;
  std::vector<int> difficulties{1};
  std::uint64_t seedSalt = 0;               // varies the drawn seeds between deployments
  std::map<std::string, DailyPick> fixed;   // "yyyy-MM-dd" -> the board of that date
  int rankingLimit = 50;                    // rows of the day's ranking
  std::int64_t maxSeconds = 24 * 3600;      // a solve time is never longer than this

  // The board of a server day: a fixed one for its date, or drawn from the day.
  [[nodiscard]] DailyPick PickFor(std::int64_t day, const std::string& date) const;
};

// Reads the optional "daily" section; false with error set on a malformed value.
[[nodiscard]] bool ParseDailyRules(const nlohmann::ordered_json& root, DailyRules& out, std::string& error);

}  // namespace wsserver
