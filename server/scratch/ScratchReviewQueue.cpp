/*
 * Shows the operator the scratch-cash withdrawals and carries out decisions on them. Pending and
 * Decided read scratch_payouts directly and turn its rows into display items, while Decide only
 * screens a decision and leaves the change itself to ScratchPayouts. Nothing is kept between
 * calls; the connection passed in carries all state.
 */
#include "server/scratch/ScratchReviewQueue.h"

#include <cstdio>

#include "server/economy/ServerClock.h"
#include "server/scratch/ScratchCash.h"
#include "server/scratch/ScratchPayouts.h"

namespace wsserver {
namespace {

constexpr int kPendingRows = 500;

// Integer division keeps the cents exact: 1205 gives 12 and 05, so "12.05 CNY".
std::string Yuan(std::int64_t cents) {
  char text[48];
  std::snprintf(text, sizeof text, "%lld.%02lld CNY", static_cast<long long>(cents / 100),
                static_cast<long long>(cents % 100));
  return text;
}

}  // namespace

std::vector<ReviewItem> ScratchReviewQueue::Pending(DbConnection& db, const ServerClock& clock) {
  std::vector<ReviewItem> items;
  // Lowest id first, so when more than kPendingRows wait, the later ones move into view as earlier
  // ones are decided.
  for (const auto& r : db.Query(
           "SELECT p.id, p.player_id, p.cents, p.created_at, "
           "(SELECT COUNT(*) FROM scratch_payouts q WHERE q.player_id = p.player_id AND q.status = 'approved') "
           "FROM scratch_payouts p WHERE p.status = 'pending' ORDER BY p.id LIMIT ?",
           {kPendingRows})) {
    ReviewItem item;
    item.id = r[0].Int();
    item.playerId = r[1].Int();
    item.amount = Yuan(r[2].Int());
    item.created = clock.Format(r[3].Int());
    // The balance shown no longer contains this request's cash, which was taken off when the
    // request was made.
    item.history = "scratch cash left " + Yuan(ScratchCash::Get(db, item.playerId).cents) + ", paid before " +
                   std::to_string(r[4].Int());
    item.status = "pending";
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<ReviewItem> ScratchReviewQueue::Decided(DbConnection& db, const ServerClock& clock, int rows) {
  std::vector<ReviewItem> items;
  // The left join keeps decided payouts without a review row; their decidedBy and reason stay
  // empty.
  for (const auto& r : db.Query(
           "SELECT p.id, p.player_id, p.cents, p.created_at, p.status, r.decided_by, r.reason "
           "FROM scratch_payouts p LEFT JOIN scratch_payout_reviews r ON r.payout_id = p.id "
           "WHERE p.status <> 'pending' ORDER BY p.decided_at DESC, p.id DESC LIMIT ?",
           {rows})) {
    ReviewItem item;
    item.id = r[0].Int();
    item.playerId = r[1].Int();
    item.amount = Yuan(r[2].Int());
    item.created = clock.Format(r[3].Int());
    item.status = r[4].Text();
    item.decidedBy = r[5].IsNull() ? "" : r[5].Text();
    item.reason = r[6].IsNull() ? "" : r[6].Text();
    items.push_back(std::move(item));
  }
  return items;
}

PayoutDecision ScratchReviewQueue::Decide(DbConnection& db, std::int64_t id, bool approve, const std::string& actor,
                                          const std::string& reason, std::int64_t now) {
  PayoutDecision out;
  const auto status = db.Query("SELECT status FROM scratch_payouts WHERE id = ?", {id});
  if (status.empty()) return out;  // NotFound
  out.status = status[0][0].Text();
  // Checked before the reason, so a settled request reports its status even if a reason is missing
  // too.
  if (out.status != "pending") {
    out.outcome = PayoutDecision::Outcome::NotPending;
    return out;
  }
  if (!approve && reason.empty()) {
    out.outcome = PayoutDecision::Outcome::NeedsReason;
    return out;
  }
  // The outcomes of this call also cover a request that changed after the status was read above.
  switch (ScratchPayouts::Decide(db, id, approve, actor, reason, now)) {
    case ScratchPayouts::Decision::Done:
      out.outcome = PayoutDecision::Outcome::Done;
      out.status = approve ? "approved" : "rejected";
      break;
    case ScratchPayouts::Decision::NotFound:
      out.outcome = PayoutDecision::Outcome::NotFound;
      break;
    case ScratchPayouts::Decision::NotPending:
      out.outcome = PayoutDecision::Outcome::NotPending;
      break;
  }
  return out;
}

}  // namespace wsserver
