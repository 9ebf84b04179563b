#pragma once
// Every change of a player's points: the new balance and its ledger row in
// the caller's transaction. The balance never goes below zero and "msgId"
// grows by one with each change.

#include <cstdint>
#include <optional>
#include <string>

#include "server/db/DbConnection.h"

namespace wsserver {

struct Balance {
  std::int64_t score = 0;
  std::int64_t msgId = 0;
};

// Ledger kinds, also the "csType" of the score-change records.
struct LedgerKind {
  static constexpr const char* kInit = "init";        // first-login points
  static constexpr const char* kEvent = "event";      // a player event
  static constexpr const char* kTask = "task";        // a task prize
  static constexpr const char* kVideo = "video";      // a counted rewarded video
  static constexpr const char* kRedeem = "redeem";    // points taken by a withdrawal
  static constexpr const char* kRefund = "refund";    // a rejected withdrawal given back
  static constexpr const char* kReborn = "reborn";    // the rebirth gift
  static constexpr const char* kVoucher = "voucher";  // an exchanged red-packet voucher
  static constexpr const char* kQuiz = "quiz";            // a quiz submission
  static constexpr const char* kQuizPrize = "quizprize";  // a quiz term's pool won
  static constexpr const char* kRaidPrize = "raidprize";  // a lottery term's pool won
  static constexpr const char* kScratch = "scratch";      // a scratch card claimed
  [[nodiscard]] static int CsType(const std::string& kind);
  // Whether a positive amount of the kind counts as earned (the rebirth threshold).
  [[nodiscard]] static bool Earns(const std::string& kind);
};

class Ledger {
 public:
  // Adds amount (negative to spend). None when the balance would go negative
  // or the player does not exist; nothing is written then. reference must be
  // unique per player (a repeated one fails the statement); empty makes one
  // from the kind and the new msgId.
  [[nodiscard]] static std::optional<Balance> Apply(DbConnection& db, std::int64_t playerId,
                                                    std::int64_t amount, const std::string& kind,
                                                    std::int64_t extraId, std::string reference,
                                                    std::int64_t now);
  [[nodiscard]] static bool HasReference(DbConnection& db, std::int64_t playerId,
                                         const std::string& reference);
};

}  // namespace wsserver
