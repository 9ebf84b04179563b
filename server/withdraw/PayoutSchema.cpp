/*
 * Builds one SQL text that creates the payout tables, splicing in the caller's column type for the
 * key of admin_audit. IF NOT EXISTS lets the text run again, but a table that already exists keeps
 * its old columns.
 */
#include "server/withdraw/PayoutSchema.h"

namespace wsserver {

// The text references players and withdrawals, so a database that checks references at creation
// needs those tables first.
std::string PayoutSchemaText(const std::string& id) {
  return R"(
CREATE TABLE IF NOT EXISTS payout_addresses (
  player_id BIGINT PRIMARY KEY REFERENCES players (id),
  way BIGINT NOT NULL,
  address TEXT NOT NULL,
  bound_at BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS payout_address_owners (
  address TEXT PRIMARY KEY,
  player_id BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS payout_reviews (
  withdrawal_id BIGINT PRIMARY KEY REFERENCES withdrawals (id),
  flags TEXT NOT NULL,
  decided_by TEXT NOT NULL DEFAULT '',
  reason TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS admin_audit (
  id )" + id +
         R"(,
  at BIGINT NOT NULL,
  actor TEXT NOT NULL,
  action TEXT NOT NULL,
  target BIGINT NOT NULL,
  detail TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS admin_sessions (
  id_hash TEXT PRIMARY KEY,
  csrf TEXT NOT NULL,
  actor TEXT NOT NULL,
  expires_at BIGINT NOT NULL
);
)";
}

}  // namespace wsserver
