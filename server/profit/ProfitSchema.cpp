/*
 * Builds the SQL text that creates the dividend tables and their indexes. Every statement uses IF
 * NOT EXISTS, so running the text again leaves existing tables and their rows as they are.
 */
#include "server/profit/ProfitSchema.h"

namespace wsserver {

// The key type is pasted unchanged into the three tables that number their own rows: dragons,
// ledger and spins. The others use keys the caller supplies; a withdrawal id as primary key allows
// one cash-out row per withdrawal. The CHECK clauses make the database refuse a write that would
// take money, a ledger balance or a piece count below zero. The players and withdrawals tables are
// referenced here, so they belong earlier in the schema.
std::string ProfitSchemaText(const std::string& id) {
  return R"(
CREATE TABLE IF NOT EXISTS profit_accounts (
  player_id BIGINT PRIMARY KEY REFERENCES players (id),
  point BIGINT NOT NULL DEFAULT 0,
  money BIGINT NOT NULL DEFAULT 0 CHECK (money >= 0),
  unclaimed BIGINT NOT NULL DEFAULT 0,
  gain_since BIGINT NOT NULL,
  point_claimed BIGINT NOT NULL DEFAULT 0,
  buff_begin BIGINT NOT NULL DEFAULT 0,
  buff_end BIGINT NOT NULL DEFAULT 0,
  buff_since BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS profit_accounts_point ON profit_accounts (point);
CREATE TABLE IF NOT EXISTS profit_pieces (
  player_id BIGINT NOT NULL REFERENCES players (id),
  kind BIGINT NOT NULL,
  count BIGINT NOT NULL CHECK (count >= 0),
  PRIMARY KEY (player_id, kind)
);
CREATE TABLE IF NOT EXISTS profit_dragons (
  id )" + id +
         R"(,
  player_id BIGINT NOT NULL REFERENCES players (id),
  source TEXT NOT NULL,
  created_at BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS profit_dragons_at ON profit_dragons (created_at);
CREATE TABLE IF NOT EXISTS profit_ledger (
  id )" + id +
         R"(,
  player_id BIGINT NOT NULL REFERENCES players (id),
  amount BIGINT NOT NULL,
  balance BIGINT NOT NULL CHECK (balance >= 0),
  kind TEXT NOT NULL,
  reference TEXT NOT NULL,
  created_at BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS profit_ledger_player ON profit_ledger (player_id);
CREATE INDEX IF NOT EXISTS profit_ledger_at ON profit_ledger (created_at);
CREATE TABLE IF NOT EXISTS profit_spins (
  id )" + id +
         R"(,
  player_id BIGINT NOT NULL REFERENCES players (id),
  wheel BIGINT NOT NULL,
  prize_id BIGINT NOT NULL,
  detail BIGINT NOT NULL,
  created_at BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS profit_redeems (
  withdrawal_id BIGINT PRIMARY KEY REFERENCES withdrawals (id),
  player_id BIGINT NOT NULL REFERENCES players (id),
  type BIGINT NOT NULL,
  amount BIGINT NOT NULL,
  refunded BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS profit_redeems_player ON profit_redeems (player_id);
)";
}

}  // namespace wsserver
