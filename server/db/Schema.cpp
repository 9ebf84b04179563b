/*
 * Assembles one SQL script for all tables and runs it as a single transaction. The activity tables
 * come first, then the core tables, then the invite, payout and profit parts. The core statements
 * skip what already exists, so running them at each start keeps the data. For the same reason a
 * column added to a CREATE TABLE here does not reach a database that already has that table.
 */
#include "server/db/Schema.h"

#include <string>

#include "server/daily/DailyBook.h"
#include "server/stats/StatsBook.h"
#include "server/quiz/QuizBook.h"
#include "server/raiders/RaidersBook.h"
#include "server/profit/ProfitSchema.h"
#include "server/share/InviteSchema.h"
#include "server/withdraw/PayoutSchema.h"
#include "server/scratch/ScratchBook.h"
#include "server/scratch/ScratchPayouts.h"

namespace wsserver {
namespace {

std::string ActivityTables(Dialect dialect) {
  // The pieces are joined as they are, so each must end its last statement with a semicolon. They
  // run before players is created, so on a new PostgreSQL database a REFERENCES players in them
  // would fail.
  return QuizBook::SchemaText(dialect) + RaidersBook::SchemaText(dialect) + ScratchBook::SchemaText(dialect) +
         ScratchPayouts::SchemaText(dialect) + DailyBook::SchemaText(dialect) +
         StatsBook::SchemaText(dialect);
}

// The schema text with the one difference of the dialects filled in.
std::string Text(Dialect dialect) {
  // Both forms assign the id when an INSERT leaves it out: SQLite makes the column an alias of the
  // rowid, PostgreSQL draws from a sequence.
  const std::string id = dialect == Dialect::Sqlite ? "INTEGER PRIMARY KEY" : "BIGSERIAL PRIMARY KEY";
  // REAL is eight bytes in SQLite but four in PostgreSQL, where DOUBLE PRECISION keeps the same
  // accuracy.
  const std::string real = dialect == Dialect::Sqlite ? "REAL" : "DOUBLE PRECISION";
  // The tables enforce some rules themselves: score and balance cannot go below zero, and a player
  // cannot have two ledger rows with the same reference. Many players may have a null sid, since a
  // unique index does not treat nulls as equal. The INSERT fills union_bindings from existing
  // players and picks the lowest id: if players 4 and 9 share app_id and union_id, 4 is bound. A
  // binding already present is left alone.
  return ActivityTables(dialect) + R"(
CREATE TABLE IF NOT EXISTS players (
  id )" + id +
         R"(,
  app_id TEXT NOT NULL,
  device_id TEXT NOT NULL,
  score BIGINT NOT NULL DEFAULT 0 CHECK (score >= 0),
  msg_id BIGINT NOT NULL DEFAULT 0,
  redeem_count BIGINT NOT NULL DEFAULT 0,
  init_score BIGINT NOT NULL DEFAULT 0,
  sid TEXT,
  sid_expires BIGINT NOT NULL DEFAULT 0,
  channel TEXT NOT NULL DEFAULT '',
  union_id TEXT NOT NULL DEFAULT '',
  open_id TEXT NOT NULL DEFAULT '',
  nickname TEXT NOT NULL DEFAULT '',
  head_img_url TEXT NOT NULL DEFAULT '',
  video_day BIGINT NOT NULL DEFAULT 0,
  video_count BIGINT NOT NULL DEFAULT 0,
  video_last BIGINT NOT NULL DEFAULT 0,
  buff_begin BIGINT NOT NULL DEFAULT 0,
  buff_end BIGINT NOT NULL DEFAULT 0,
  earned BIGINT NOT NULL DEFAULT 0,
  reborn_count BIGINT NOT NULL DEFAULT 0,
  created_at BIGINT NOT NULL,
  UNIQUE (app_id, device_id)
);
CREATE UNIQUE INDEX IF NOT EXISTS players_sid ON players (sid);
CREATE INDEX IF NOT EXISTS players_union ON players (union_id);
CREATE TABLE IF NOT EXISTS ledger (
  id )" + id +
         R"(,
  player_id BIGINT NOT NULL REFERENCES players (id),
  amount BIGINT NOT NULL,
  balance BIGINT NOT NULL CHECK (balance >= 0),
  kind TEXT NOT NULL,
  extra_id BIGINT NOT NULL DEFAULT 0,
  reference TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  UNIQUE (player_id, reference)
);
CREATE TABLE IF NOT EXISTS withdrawals (
  id )" + id +
         R"(,
  player_id BIGINT NOT NULL REFERENCES players (id),
  tier BIGINT NOT NULL,
  points BIGINT NOT NULL,
  amount )" +
         real + R"( NOT NULL,
  way BIGINT NOT NULL,
  account TEXT NOT NULL,
  union_id TEXT NOT NULL,
  status TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  decided_at BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS withdrawals_player ON withdrawals (player_id);
CREATE INDEX IF NOT EXISTS withdrawals_status ON withdrawals (status);
CREATE TABLE IF NOT EXISTS counters (
  player_id BIGINT NOT NULL,
  day BIGINT NOT NULL,
  name TEXT NOT NULL,
  count BIGINT NOT NULL,
  PRIMARY KEY (player_id, day, name)
);
CREATE TABLE IF NOT EXISTS tasks (
  player_id BIGINT NOT NULL,
  day BIGINT NOT NULL,
  task_id BIGINT NOT NULL,
  finish_count BIGINT NOT NULL,
  status BIGINT NOT NULL,
  PRIMARY KEY (player_id, day, task_id)
);
CREATE TABLE IF NOT EXISTS union_bindings (
  app_id TEXT NOT NULL,
  union_id TEXT NOT NULL,
  player_id BIGINT NOT NULL,
  PRIMARY KEY (app_id, union_id)
);
INSERT INTO union_bindings (app_id, union_id, player_id)
  SELECT app_id, union_id, MIN(id) FROM players WHERE union_id <> '' GROUP BY app_id, union_id
  ON CONFLICT (app_id, union_id) DO NOTHING;
CREATE TABLE IF NOT EXISTS video_callbacks (
  trans_id TEXT PRIMARY KEY,
  player_id BIGINT NOT NULL,
  place TEXT NOT NULL,
  signed_at BIGINT NOT NULL,
  received_at BIGINT NOT NULL,
  used_at BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS video_callbacks_player ON video_callbacks (player_id, used_at);
CREATE TABLE IF NOT EXISTS settings (
  name TEXT PRIMARY KEY,
  value TEXT NOT NULL,
  updated_at BIGINT NOT NULL
);
)" + InviteSchemaText(id) + PayoutSchemaText(id) + ProfitSchemaText(id);
}

}  // namespace

// The script carries its own BEGIN and COMMIT, so call this with no transaction open. On
// PostgreSQL the advisory lock is held until the transaction ends; a second process waits for it
// and then finds the tables in place.
void Schema::Create(DbConnection& connection) {
  if (connection.GetDialect() == Dialect::Postgres) {
    // Several server processes may start at once on one database.
    connection.Exec("BEGIN; SELECT pg_advisory_xact_lock(7215001);" + Text(Dialect::Postgres) + "COMMIT;");
  } else {
    // IMMEDIATE takes the write lock before the first CREATE, so two processes cannot both start
    // as readers and then collide when they write.
    connection.Exec("BEGIN IMMEDIATE;" + Text(Dialect::Sqlite) + "COMMIT;");
  }
}

}  // namespace wsserver
