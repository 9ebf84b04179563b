#pragma once
// The treasure lottery's state in the database: terms, the numbers taken as
// runs, raid coupons and the settlement. Every function runs inside the
// caller's transaction.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/db/DbConnection.h"
#include "server/raiders/RaidersRules.h"

namespace wsserver {

class ServerClock;

enum class RaidOutcome { Taken, Disabled, BadCount, OverLimit, NotEnoughLeft, NotEnoughTickets };

struct RaidResult {
  RaidOutcome outcome = RaidOutcome::Disabled;
  std::int64_t termId = 0;
  std::int64_t available = 0;  // numbers the player could still take (for the refusal text)
};

class RaidersBook {
 public:
  using Json = nlohmann::ordered_json;

  RaidersBook(const RaidersRules& rules, const ServerClock& clock) : m_rules(rules), m_clock(clock) {}

  [[nodiscard]] static std::string SchemaText(Dialect dialect);

  // The player's coupons after the day's grant (given once per server day).
  std::int64_t Tickets(DbConnection& db, std::int64_t playerId, std::int64_t now) const;
  // The open term, made when there is none.
  std::int64_t OpenTerm(DbConnection& db, std::int64_t now) const;
  // Spends count coupons for the next count numbers of the open term; the
  // raid that takes the last number closes the term and opens the next one.
  // Nothing is written unless Taken.
  [[nodiscard]] RaidResult Raid(DbConnection& db, std::int64_t playerId, std::int64_t count,
                                std::int64_t now) const;
  // The term as the lottery-data reply carries it, with the player's runs.
  [[nodiscard]] Json Data(DbConnection& db, std::int64_t termId, std::int64_t playerId) const;
  [[nodiscard]] bool HasUnseenResult(DbConnection& db, std::int64_t playerId) const;
  // The latest settled term the player took part in that was not shown yet;
  // marks every settled result of the player as shown.
  [[nodiscard]] std::optional<Json> TakeResult(DbConnection& db, std::int64_t playerId) const;
  // The latest settled term the player took part in (shown or not).
  [[nodiscard]] std::optional<Json> LastPlayed(DbConnection& db, std::int64_t playerId) const;
  [[nodiscard]] Json Recent(DbConnection& db, int limit) const;

  // Settles the earliest closed term and pays the holder of the winning
  // number; once per term (guarded status change plus a settlement row).
  [[nodiscard]] bool SettleOne(DbConnection& db, std::int64_t now) const;

 private:
  Json Record(DbConnection& db, const DbRow& term) const;
  Json Runs(DbConnection& db, std::int64_t termId, std::int64_t playerId) const;

  const RaidersRules& m_rules;
  const ServerClock& m_clock;
};

}  // namespace wsserver
