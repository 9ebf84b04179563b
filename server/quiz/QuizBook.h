#pragma once
// The quiz's state in the database: terms, submissions and their
// settlement. Every function runs inside the caller's transaction.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "server/db/DbConnection.h"
#include "server/economy/Ledger.h"
#include "server/quiz/QuizRules.h"

namespace wsserver {

class ServerClock;

struct QuizTerm {
  std::int64_t id = 0;       // the term number ("activityId")
  std::int64_t beginAt = 0;  // Unix seconds
  std::int64_t endAt = 0;    // the draw; submissions close
  std::int64_t nextAt = 0;   // the next term opens
};

enum class QuizSubmitOutcome { Submitted, Closed, BadNumber, OutOfTimes, NotEnoughPoints, Disabled };

struct QuizSubmitResult {
  QuizSubmitOutcome outcome = QuizSubmitOutcome::Closed;
  Balance balance;
};

class QuizBook {
 public:
  using Json = nlohmann::ordered_json;

  QuizBook(const QuizRules& rules, const ServerClock& clock) : m_rules(rules), m_clock(clock) {}

  // The quiz's tables (CREATE ... IF NOT EXISTS), run with the server's schema.
  [[nodiscard]] static std::string SchemaText(Dialect dialect);

  // The term whose period holds the moment.
  [[nodiscard]] QuizTerm TermAt(std::int64_t now) const;
  // Charges the cost on the ledger and records the number; nothing is written unless Submitted.
  [[nodiscard]] QuizSubmitResult Submit(DbConnection& db, std::int64_t playerId, std::int64_t number,
                                        std::int64_t now) const;
  // The current term as the quiz-data reply carries it, with the player's numbers.
  [[nodiscard]] Json Data(DbConnection& db, std::int64_t playerId, std::int64_t now) const;
  // The latest settled term the player took part in whose result the player
  // has not been shown; marks every settled result of the player as shown.
  [[nodiscard]] std::optional<Json> TakeResult(DbConnection& db, std::int64_t playerId) const;
  [[nodiscard]] Json Winners(DbConnection& db, int limit) const;
  [[nodiscard]] Json PlayerWins(DbConnection& db, std::int64_t playerId, int limit) const;

  // Settles the earliest term whose draw has passed and pays its winner, in
  // the caller's transaction. A term is settled once: the guarded status
  // change and the settlement row make a second settler (another process,
  // a retry after a crash) find nothing to do. True when it settled one.
  [[nodiscard]] bool SettleOne(DbConnection& db, std::int64_t now) const;

  // The winning rule: the average of the numbers rounded half up, and the
  // index of the first number nearest to it. Empty input gives {-1, -1}.
  struct Draw {
    std::int64_t average = -1;
    std::int64_t winnerIndex = -1;
  };
  [[nodiscard]] static Draw DrawOf(const std::vector<std::int64_t>& numbers);

 private:
  std::int64_t EnsureTerm(DbConnection& db, const QuizTerm& term) const;

  const QuizRules& m_rules;
  const ServerClock& m_clock;
};

}  // namespace wsserver
