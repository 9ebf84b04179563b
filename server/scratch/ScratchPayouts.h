#pragma once
// Withdrawals of the scratch cash wait for the operator: a request takes the
// cash off the balance at once and stays pending until it is approved (paid)
// or rejected (the cash goes back to the balance, on the scratch-cash ledger).
// The operator decides them on the review page (ScratchReviewQueue) or
// through the JSON admin API.
// Every function runs inside the caller's transaction.

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/db/DbConnection.h"
#include "server/scratch/ScratchCash.h"

namespace wsserver {

class ScratchPayouts {
 public:
  using Json = nlohmann::ordered_json;

  [[nodiscard]] static std::string SchemaText(Dialect dialect);
  // None (nothing written) when the balance does not cover cents.
  [[nodiscard]] static std::optional<ScratchCashBalance> Request(DbConnection& db, std::int64_t playerId,
                                                                 std::int64_t cents, std::int64_t now);
  // The player's requests, newest first: "payTime", "amount" (yuan), "resultCode"
  // (0 paid, 1 pending, 2 rejected).
  [[nodiscard]] static Json Records(DbConnection& db, std::int64_t playerId, int limit,
                                    const std::function<std::string(std::int64_t)>& format);
  // Requests of one status ("pending", "approved", "rejected"; empty = all) for the operator,
  // newest first, with who decided them and why.
  [[nodiscard]] static Json List(DbConnection& db, const std::string& status, int limit);
  enum class Decision { Done, NotFound, NotPending };
  // Approves (marks paid) or rejects (refunds the cash) a pending request, records actor and
  // reason with it and writes the decision to the audit table.
  [[nodiscard]] static Decision Decide(DbConnection& db, std::int64_t id, bool approve, const std::string& actor,
                                       const std::string& reason, std::int64_t now);
};

}  // namespace wsserver
