#pragma once
// The scratch-cash withdrawals as a section of the operator's review page:
// pending requests with the player's scratch balance and earlier payouts,
// decided through ScratchPayouts (a rejection refunds the cash on its ledger).

#include "server/admin/review/ReviewQueue.h"

namespace wsserver {

class ScratchReviewQueue : public ReviewQueue {
 public:
  [[nodiscard]] std::string Kind() const override { return "scratch"; }
  [[nodiscard]] std::string Title() const override { return "Scratch cash withdrawals"; }
  [[nodiscard]] std::vector<ReviewItem> Pending(DbConnection& db, const ServerClock& clock) override;
  [[nodiscard]] std::vector<ReviewItem> Decided(DbConnection& db, const ServerClock& clock, int rows) override;
  [[nodiscard]] PayoutDecision Decide(DbConnection& db, std::int64_t id, bool approve, const std::string& actor,
                                      const std::string& reason, std::int64_t now) override;
};

}  // namespace wsserver
