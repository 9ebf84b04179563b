/*
 * Changes a player's score and records the change in the ledger. Apply runs two statements and
 * opens no transaction, so the caller must supply one; if the INSERT fails, for example on a
 * repeated reference, only a rollback undoes the new score.
 */
#include "server/economy/Ledger.h"

#include <cstring>

namespace wsserver {

int LedgerKind::CsType(const std::string& kind) {
  if (kind == kRedeem) return 101;
  if (kind == kRefund) return 102;
  if (kind == kTask) return 201;
  if (kind == kEvent) return 100;
  if (kind == kVideo) return 103;
  if (kind == kInit) return 300;
  if (kind == kReborn) return 301;
  if (kind == kVoucher) return 302;
  if (kind == kQuiz) return 303;
  if (kind == kQuizPrize) return 304;
  if (kind == kRaidPrize) return 305;
  if (kind == kScratch) return 306;
  return 0;
}

bool LedgerKind::Earns(const std::string& kind) {
  // Points given back by a rejected withdrawal were earned once already.
  return kind != kRefund;
}

std::optional<Balance> Ledger::Apply(DbConnection& db, std::int64_t playerId, std::int64_t amount,
                                     const std::string& kind, std::int64_t extraId, std::string reference,
                                     std::int64_t now) {
  // Test and change are one statement, so no other writer can get between them. With score 50 and
  // amount -80 no row matches and the result is nullopt, as for an unknown player. Refunds and
  // negative amounts add 0 to earned.
  const auto rows = db.Query(
      "UPDATE players SET score = score + ?, msg_id = msg_id + 1, earned = earned + ? "
      "WHERE id = ? AND score + ? >= 0 RETURNING score, msg_id",
      {amount, LedgerKind::Earns(kind) && amount > 0 ? amount : 0, playerId, amount});
  if (rows.empty()) return std::nullopt;
  Balance b{rows[0][0].Int(), rows[0][1].Int()};
  // msg_id grows with each applied change, so the default reference differs every time for one
  // player.
  if (reference.empty()) reference = kind + ":" + std::to_string(b.msgId);
  db.Query(
      "INSERT INTO ledger (player_id, amount, balance, kind, extra_id, reference, created_at) "
      "VALUES (?, ?, ?, ?, ?, ?, ?)",
      {playerId, amount, b.score, kind, extraId, reference, now});
  return b;
}

bool Ledger::HasReference(DbConnection& db, std::int64_t playerId, const std::string& reference) {
  return !db.Query("SELECT 1 FROM ledger WHERE player_id = ? AND reference = ?", {playerId, reference})
              .empty();
}

}  // namespace wsserver
