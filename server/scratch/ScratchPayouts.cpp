/*
 * Handles withdrawals of scratch cash from the request to the operator's decision. Request takes
 * the cash at once and leaves a pending row; Decide moves that row once to approved, which moves
 * no more cash, or to rejected, which pays it back. Both rely on the caller's transaction to keep
 * the payout row and the cash ledger in step. Records gives the player's own history and List the
 * operator's.
 */
#include "server/scratch/ScratchPayouts.h"

#include <stdexcept>

#include "server/withdraw/PayoutBook.h"

namespace wsserver {
namespace {

// The left join keeps pending payouts, which have no review row yet. The text ends in a space
// because List appends its clauses directly.
constexpr const char* kListColumns =
    "SELECT p.id, p.player_id, p.cents, p.status, p.created_at, p.decided_at, r.decided_by, r.reason "
    "FROM scratch_payouts p LEFT JOIN scratch_payout_reviews r ON r.payout_id = p.id ";

constexpr int kPaid = 0, kPending = 1, kRejected = 2;

// Translates the stored status into the client's result code; a status that is neither approved
// nor rejected shows as pending.
int CodeOf(const std::string& status) {
  if (status == "approved") return kPaid;
  if (status == "rejected") return kRejected;
  return kPending;
}

}  // namespace

std::string ScratchPayouts::SchemaText(Dialect dialect) {
  const std::string id = dialect == Dialect::Sqlite ? "INTEGER PRIMARY KEY" : "BIGSERIAL PRIMARY KEY";
  return R"(
CREATE TABLE IF NOT EXISTS scratch_payouts (
  id )" + id + R"(,
  player_id BIGINT NOT NULL,
  cents BIGINT NOT NULL,
  status TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  decided_at BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS scratch_payouts_player ON scratch_payouts (player_id);
CREATE INDEX IF NOT EXISTS scratch_payouts_status ON scratch_payouts (status);
CREATE TABLE IF NOT EXISTS scratch_payout_reviews (
  payout_id BIGINT PRIMARY KEY,
  decided_by TEXT NOT NULL,
  reason TEXT NOT NULL DEFAULT ''
);
)";
}

std::optional<ScratchCashBalance> ScratchPayouts::Request(DbConnection& db, std::int64_t playerId,
                                                          std::int64_t cents, std::int64_t now) {
  // The amount is negated below, so a negative one would add cash instead of taking it.
  if (cents <= 0) return std::nullopt;
  // The row is written before the cash is taken because its id goes into the ledger reference:
  // payout 7 over 500 cents books -500 as "payout:7".
  const auto row = db.Query(
      "INSERT INTO scratch_payouts (player_id, cents, status, created_at) VALUES (?, ?, 'pending', ?) RETURNING id",
      {playerId, cents, now});
  const std::int64_t id = row[0][0].Int();
  auto balance = ScratchCash::Apply(db, playerId, -cents, "redeem", "payout:" + std::to_string(id), now);
  return balance;  // the caller discards the transaction when empty
}

ScratchPayouts::Json ScratchPayouts::Records(DbConnection& db, std::int64_t playerId, int limit,
                                             const std::function<std::string(std::int64_t)>& format) {
  Json list = Json::array();
  for (const auto& r : db.Query(
           "SELECT cents, status, created_at FROM scratch_payouts WHERE player_id = ? ORDER BY id DESC LIMIT ?",
           {playerId, limit})) {
    Json item;
    item["payTime"] = format(r[2].Int());
    // Players see yuan, so 500 cents show as 5.
    item["amount"] = r[0].Int() / 100;
    item["resultCode"] = CodeOf(r[1].Text());
    list.push_back(item);
  }
  return list;
}

// An empty status lists payouts of every status. Newest come first, so the limit cuts off the
// oldest.
ScratchPayouts::Json ScratchPayouts::List(DbConnection& db, const std::string& status, int limit) {
  Json list = Json::array();
  const auto rows =
      status.empty()
          ? db.Query(std::string(kListColumns) + "ORDER BY p.id DESC LIMIT ?", {limit})
          : db.Query(std::string(kListColumns) + "WHERE p.status = ? ORDER BY p.id DESC LIMIT ?", {status, limit});
  // Operator and reason are null until a decision is made and are then shown as empty text.
  for (const auto& r : rows) {
    list.push_back(Json{{"id", r[0].Int()},
                        {"playerId", r[1].Int()},
                        {"cents", r[2].Int()},
                        {"status", r[3].Text()},
                        {"createdAt", r[4].Int()},
                        {"decidedAt", r[5].Int()},
                        {"decidedBy", r[6].IsNull() ? "" : r[6].Text()},
                        {"reason", r[7].IsNull() ? "" : r[7].Text()}});
  }
  return list;
}

ScratchPayouts::Decision ScratchPayouts::Decide(DbConnection& db, std::int64_t id, bool approve,
                                                const std::string& actor, const std::string& reason,
                                                std::int64_t now) {
  // Only a pending request changes, once, even when two operators decide at the same time.
  const auto rows = db.Query(
      "UPDATE scratch_payouts SET status = ?, decided_at = ? WHERE id = ? AND status = 'pending' "
      "RETURNING player_id, cents",
      {approve ? "approved" : "rejected", now, id});
  // Nothing was changed, so a second look tells an unknown id from a payout that is already
  // decided.
  if (rows.empty())
    return db.Query("SELECT 1 FROM scratch_payouts WHERE id = ?", {id}).empty() ? Decision::NotFound
                                                                                : Decision::NotPending;
  // Approval needs no booking because the cash left the balance when the request was made.
  if (!approve) {
    // The cash goes back exactly as it was taken, on the scratch-cash ledger.
    const auto back = ScratchCash::Apply(db, rows[0][0].Int(), rows[0][1].Int(), "refund",
                                         "payout-refund:" + std::to_string(id), now);
    // Throwing keeps a rejection without its refund from being reported as Done, the result on
    // which the caller commits.
    if (!back) throw std::runtime_error("refund of a scratch payout failed");
  }
  // The payout id is the primary key here, so a payout can have one review at most; the guarded
  // update above lets one decision get this far.
  db.Query("INSERT INTO scratch_payout_reviews (payout_id, decided_by, reason) VALUES (?, ?, ?)", {id, actor, reason});
  PayoutBook::Audit(db, actor, approve ? "scratch-approve" : "scratch-reject", id, reason, now);
  return Decision::Done;
}

}  // namespace wsserver
