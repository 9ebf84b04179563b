#pragma once
// The level prizes of each player: per type the configured prizes are
// offered one at a time, in order and then again from the start, each paid
// at most once per rung and server day, within the type's daily limit, the
// appearance interval (for claims) and, where the type says so, only for a
// video the server counted.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "server/db/DbConnection.h"
#include "server/economy/Ledger.h"
#include "server/redpacket/RedPacketRules.h"

namespace wsserver {

enum class LevelPrizeOutcome { Paid, UnknownType, NotOffered, DailyLimit, TooSoon, NoVideo, Failed };
[[nodiscard]] const char* ToString(LevelPrizeOutcome outcome);

struct LevelPrizePayment {
  LevelPrizeOutcome outcome = LevelPrizeOutcome::Failed;
  std::int64_t prize = 0;
  Balance balance;
};

class LevelPrizeBook {
 public:
  // The score-change records show level prizes as this task ("Round Completed").
  static constexpr int kRecordExtraId = 52010;

  struct Player {
    std::int64_t id = 0;
    std::int64_t day = 0;
    std::int64_t now = 0;
    std::int64_t videoAllowance = 0;  // counted videos per day
  };

  explicit LevelPrizeBook(const RedPacketRules& rules) : m_rules(rules) {}

  // "prizeList" of one type: every prize with "status" 1 for the one on
  // offer now, 0 for the others. Empty for an unknown type.
  [[nodiscard]] nlohmann::ordered_json List(DbConnection& db, const Player& player, int type) const;
  // Pays the prize on offer; prizeId, when given, must be that prize.
  // checkInterval applies the appearance interval since the last payment.
  [[nodiscard]] LevelPrizePayment Pay(DbConnection& db, const Player& player, int type,
                                      std::optional<int> prizeId, bool checkInterval) const;

 private:
  [[nodiscard]] std::int64_t PaidToday(DbConnection& db, const Player& player, int type) const;
  [[nodiscard]] std::int64_t LastPaid(DbConnection& db, const Player& player, int type) const;

  const RedPacketRules& m_rules;
};

}  // namespace wsserver
