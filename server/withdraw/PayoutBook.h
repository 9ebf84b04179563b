#pragma once
// Payout requests on the database, inside the caller's transaction. A
// request takes its points on the ledger at once and waits, pending, for
// the operator: approved it is paid, rejected its points come back. The
// first payout address of an account is bound to it; a request to another
// address, or to an address of another account, is held for review.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/db/DbConnection.h"
#include "server/economy/Ledger.h"

namespace wsserver {

struct EconomyConfig;
class ServerClock;

struct PayoutRequest {
  enum class Outcome {
    Created,
    NoTier,
    NoPoints,
    BadAddress,
    NotAuthenticated,
    Limit,
    NotReady,  // a quick tier whose cash sign-in task is not complete
    Used       // a quick tier already cashed out for every completion of its task
  } outcome = Outcome::BadAddress;
  std::string message;  // for the player when refused
  std::int64_t withdrawalId = 0;
  Balance balance;
  bool held = false;  // waits for review of its address
};

struct PayoutDecision {
  enum class Outcome { Done, NotFound, NotPending, NeedsReason } outcome = Outcome::NotFound;
  std::string status;  // the request's status before (when not pending) or after the decision
};

class PayoutBook {
 public:
  // Ways 3 (Amazon) and 4 (PayPal) pay to an e-mail address; ways 1 and 2 to the WeChat account
  // bound to the player, named by its union id. tierType is a tier of "redpacketList" (paid with
  // its points) or the id of a cash sign-in task (a quick tier: its prize, paid for its completion).
  [[nodiscard]] static PayoutRequest Request(DbConnection& db, const EconomyConfig& config,
                                             const ServerClock& clock, std::int64_t playerId, int tierType,
                                             int way, const std::string& address, const std::string& unionId,
                                             std::int64_t now);
  // Approve pays; reject refunds the points and needs a reason. actor names the operator.
  [[nodiscard]] static PayoutDecision Decide(DbConnection& db, std::int64_t withdrawalId, bool approve,
                                             const std::string& actor, const std::string& reason,
                                             std::int64_t now);
  // Requests of one status ("pending", "approved", "rejected", "all") with the player's history
  // and the review flags, oldest first.
  [[nodiscard]] static nlohmann::ordered_json Queue(DbConnection& db, const EconomyConfig& config,
                                                    const ServerClock& clock, const std::string& status);
  static void Audit(DbConnection& db, const std::string& actor, const std::string& action,
                    std::int64_t target, const std::string& detail, std::int64_t now);
  [[nodiscard]] static nlohmann::ordered_json AuditTrail(DbConnection& db, const ServerClock& clock,
                                                         int rows);
  // "pending", "paid" or "rejected" as the player's records show it.
  [[nodiscard]] static std::string PlayerStatus(const std::string& stored);
};

}  // namespace wsserver
