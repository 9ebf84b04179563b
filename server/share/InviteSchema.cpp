/*
 * Supplies the SQL that creates the invitation tables and seeds the lock row. It can run
 * repeatedly, since existing tables, indexes and the row are left alone, but the players table
 * must exist first.
 */
#include "server/share/InviteSchema.h"

namespace wsserver {

std::string InviteSchemaText(const std::string& id) {
  (void)id;
  // The primary keys carry the rules: player_id allows one binding per invitee while a parent may
  // have many, and ledger_id lets an earning be recorded as paid once.
  return R"(
CREATE TABLE IF NOT EXISTS invite_codes (
  player_id BIGINT PRIMARY KEY REFERENCES players (id),
  code TEXT NOT NULL UNIQUE
);
CREATE TABLE IF NOT EXISTS invite_binds (
  player_id BIGINT PRIMARY KEY REFERENCES players (id),
  parent_id BIGINT NOT NULL REFERENCES players (id),
  bound_at BIGINT NOT NULL,
  after_ledger_id BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS invite_binds_parent ON invite_binds (parent_id);
CREATE TABLE IF NOT EXISTS invite_progress (
  player_id BIGINT PRIMARY KEY REFERENCES players (id),
  boards BIGINT NOT NULL DEFAULT 0,
  videos BIGINT NOT NULL DEFAULT 0,
  base_boards BIGINT NOT NULL DEFAULT 0,
  base_videos BIGINT NOT NULL DEFAULT 0,
  effective_at BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS invite_bind_lock (
  id BIGINT PRIMARY KEY,
  binds BIGINT NOT NULL
);
INSERT INTO invite_bind_lock (id, binds) VALUES (1, 0) ON CONFLICT (id) DO NOTHING;
CREATE TABLE IF NOT EXISTS commission_paid (
  ledger_id BIGINT PRIMARY KEY,
  parent_id BIGINT NOT NULL,
  son_id BIGINT NOT NULL,
  points BIGINT NOT NULL,
  claimed_at BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS commission_paid_parent ON commission_paid (parent_id);
)";
}

}  // namespace wsserver
