#pragma once
// The players' statistics on their accounts. Every installation of the game
// (a "source") sends the figures it recorded itself; they are kept per
// source and merged so that a replayed or reordered upload never lowers a
// figure: counts keep their largest value, best times their smallest. The
// account's figures are the sum over its sources (best: the best of them),
// so two devices add up and a reinstall gets everything back.

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "server/db/DbConnection.h"

namespace wsserver {

// The figures of one source, as the client sends them and the server answers:
// {"version":1,"wordsFound":n,"hintsUsed":n,
//  "boards":[{"category":c,"difficulty":d,"completed":n}],
//  "times":{d:{"boards":n,"totalSeconds":s,"bestSeconds":s}}}
struct StatsFigures {
  struct Times {
    std::int64_t boards = 0;
    std::int64_t totalMs = 0;
    std::int64_t bestMs = 0;  // 0 while no board counts
  };
  std::int64_t words = 0;
  std::int64_t hints = 0;
  std::map<std::pair<std::string, std::string>, std::int64_t> boards;  // (category, difficulty)
  std::map<std::string, Times> times;                                  // by difficulty

  // Nothing with error set when the text is not a well-formed upload.
  [[nodiscard]] static std::optional<StatsFigures> Parse(const std::string& json, std::string& error);
  [[nodiscard]] nlohmann::ordered_json ToJson() const;
};

class StatsBook {
 public:
  static constexpr std::size_t kMaxEntries = 200;   // boards and times rows of one upload
  static constexpr std::size_t kMaxNameBytes = 64;  // a category or difficulty name

  [[nodiscard]] static std::string SchemaText(Dialect dialect);
  // "A-Z a-z 0-9 - _", 8 to 64 characters.
  [[nodiscard]] static bool ValidSource(const std::string& source);

  // Merges one source's figures into the account.
  static void Merge(DbConnection& db, std::int64_t playerId, const std::string& source,
                    const StatsFigures& figures);
  // The account's figures over every source except `exceptSource` (empty: all).
  [[nodiscard]] static StatsFigures Account(DbConnection& db, std::int64_t playerId,
                                            const std::string& exceptSource = "");
};

}  // namespace wsserver
