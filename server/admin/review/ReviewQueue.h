#pragma once
// A further kind of payout the review page lists and decides beside the
// withdrawals of points, such as the scratch cash. Each kind has its own
// section of the queue; its forms carry the kind, and its decisions are
// made by the kind's own book. Every call runs inside the page's
// transaction; Decide writes the change of money on the kind's ledger and
// its line in the audit table there.

#include <cstdint>
#include <string>
#include <vector>

#include "server/db/DbConnection.h"
#include "server/withdraw/PayoutBook.h"

namespace wsserver {

class ServerClock;

struct ReviewItem {
  std::int64_t id = 0;
  std::int64_t playerId = 0;
  std::string amount;   // as the operator reads it ("1.00 CNY")
  std::string created;  // the request's time
  std::string history;  // what the operator weighs (balance, earlier payouts)
  std::string status;   // "pending", "approved" or "rejected"
  std::string decidedBy;
  std::string reason;
};

class ReviewQueue {
 public:
  virtual ~ReviewQueue() = default;
  // The form's kind: lower-case letters only; also the prefix of the rows' ids.
  [[nodiscard]] virtual std::string Kind() const = 0;
  // The section's heading ("Scratch cash withdrawals").
  [[nodiscard]] virtual std::string Title() const = 0;
  // Pending requests, oldest first.
  [[nodiscard]] virtual std::vector<ReviewItem> Pending(DbConnection& db, const ServerClock& clock) = 0;
  // Decided requests, newest first, at most rows.
  [[nodiscard]] virtual std::vector<ReviewItem> Decided(DbConnection& db, const ServerClock& clock, int rows) = 0;
  // Approve marks the request paid; reject refunds it and needs a reason. actor names the operator.
  [[nodiscard]] virtual PayoutDecision Decide(DbConnection& db, std::int64_t id, bool approve,
                                              const std::string& actor, const std::string& reason,
                                              std::int64_t now) = 0;
};

}  // namespace wsserver
