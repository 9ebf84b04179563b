/*
 * Keeps each player's scratch cash as a wallet row with the current balance plus a ledger row per
 * change. Apply updates the wallet first and copies the resulting balance into the ledger, so both
 * must be committed together.
 */
#include "server/scratch/ScratchCash.h"

namespace wsserver {

std::string ScratchCash::SchemaText(Dialect dialect) {
  const std::string id = dialect == Dialect::Sqlite ? "INTEGER PRIMARY KEY" : "BIGSERIAL PRIMARY KEY";
  return R"(
CREATE TABLE IF NOT EXISTS scratch_wallets (
  player_id BIGINT PRIMARY KEY,
  cents BIGINT NOT NULL CHECK (cents >= 0),
  msg_id BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS scratch_cash_ledger (
  id )" + id + R"(,
  player_id BIGINT NOT NULL,
  amount BIGINT NOT NULL,
  balance BIGINT NOT NULL CHECK (balance >= 0),
  kind TEXT NOT NULL,
  reference TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  UNIQUE (player_id, reference)
);
)";
}

std::optional<ScratchCashBalance> ScratchCash::Apply(DbConnection& db, std::int64_t playerId, std::int64_t cents,
                                                     const std::string& kind, const std::string& reference,
                                                     std::int64_t now) {
  // The update below needs a row to work on, so a new player first gets an empty wallet.
  db.Query("INSERT INTO scratch_wallets (player_id, cents, msg_id) VALUES (?, 0, 0) ON CONFLICT (player_id) DO NOTHING",
           {playerId});
  // Test and change are one statement, so concurrent withdrawals cannot overdraw: with 500 cents,
  // taking 600 matches no row.
  const auto rows = db.Query(
      "UPDATE scratch_wallets SET cents = cents + ?, msg_id = msg_id + 1 "
      "WHERE player_id = ? AND cents + ? >= 0 RETURNING cents, msg_id",
      {cents, playerId, cents});
  if (rows.empty()) return std::nullopt;
  ScratchCashBalance b{rows[0][0].Int(), rows[0][1].Int()};
  // The table's unique pair of player and reference refuses a second entry for the same card or
  // payout.
  db.Query(
      "INSERT INTO scratch_cash_ledger (player_id, amount, balance, kind, reference, created_at) "
      "VALUES (?, ?, ?, ?, ?, ?)",
      {playerId, cents, b.cents, kind, reference, now});
  return b;
}

// A player without a wallet reads as zero cash and msgId 0, and no row is created.
ScratchCashBalance ScratchCash::Get(DbConnection& db, std::int64_t playerId) {
  const auto rows = db.Query("SELECT cents, msg_id FROM scratch_wallets WHERE player_id = ?", {playerId});
  if (rows.empty()) return {};
  return {rows[0][0].Int(), rows[0][1].Int()};
}

}  // namespace wsserver
