/*
 * Runs statements on one SQLite handle. The handle is opened without SQLite's own mutex, so only
 * one thread may use a connection at a time. Query keeps each compiled statement for reuse and
 * resets it around every run, while Exec hands a whole script to SQLite and keeps nothing. Errors
 * become DbError, marked retryable when the database was busy or locked.
 */
#include "server/db/SqliteConnection.h"

#include <sqlite3.h>

#include <unordered_map>

#include "server/db/DbError.h"

namespace wsserver {

struct SqliteConnection::Impl {
  sqlite3* db = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements;

  ~Impl() {
    // Statements go first: sqlite3_close refuses to close a handle that still has unfinalized
    // ones.
    for (auto& [sql, stmt] : statements) sqlite3_finalize(stmt);
    if (db) sqlite3_close(db);
  }

  [[noreturn]] void Fail(const std::string& what) const {
    const int code = sqlite3_extended_errcode(db);
    // The low byte of an extended code is the primary code. SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    const bool busy = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
    throw DbError(what + ": " + sqlite3_errmsg(db), busy);
  }

  // Each distinct text stays compiled until the connection closes, so changing values belong in
  // parameters, not in the SQL. Only the first statement of the text is compiled; scripts go
  // through Exec.
  sqlite3_stmt* Prepare(std::string_view sql) {
    auto it = statements.find(std::string(sql));
    if (it != statements.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
      Fail("prepare");
    }
    statements.emplace(std::string(sql), stmt);
    return stmt;
  }
};

SqliteConnection::SqliteConnection(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
SqliteConnection::~SqliteConnection() = default;

std::unique_ptr<SqliteConnection> SqliteConnection::Open(const std::string& path, std::string& error) {
  auto impl = std::make_unique<Impl>();
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  // SQLite usually hands back a handle even when opening fails. It supplies the message here, and
  // ~Impl closes it.
  if (sqlite3_open_v2(path.c_str(), &impl->db, flags, nullptr) != SQLITE_OK) {
    error =
        std::string("cannot open ") + path + ": " + (impl->db ? sqlite3_errmsg(impl->db) : "out of memory");
    return nullptr;
  }
  // A statement that meets another connection's lock waits up to 5000 ms before it fails as busy.
  sqlite3_busy_timeout(impl->db, 5000);
  auto conn = std::make_unique<SqliteConnection>(std::move(impl));
  try {
    auto mode = conn->Query("PRAGMA journal_mode=WAL");
    if (mode.empty() || mode[0][0].Text() != "wal") {
      error = "cannot switch " + path + " to WAL mode";
      return nullptr;
    }
    // SQLite normally leaves foreign keys off for each new connection, and then REFERENCES is not
    // enforced.
    conn->Exec("PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
  } catch (const DbError& e) {
    error = std::string("cannot configure ") + path + ": " + e.what();
    return nullptr;
  }
  return conn;
}

DbRows SqliteConnection::Query(std::string_view sql, const DbParams& params) {
  sqlite3_stmt* stmt = m_impl->Prepare(sql);
  sqlite3_reset(stmt);
  // A reset keeps the old bindings. Clearing them makes a placeholder without a parameter null
  // instead of a value from the previous call.
  sqlite3_clear_bindings(stmt);
  for (std::size_t i = 0; i < params.size(); ++i) {
    // SQLite counts placeholders from 1, so params[0] goes to index 1.
    const int idx = static_cast<int>(i + 1);
    const DbValue& v = params[i];
    int rc = SQLITE_OK;
    if (v.IsNull()) {
      rc = sqlite3_bind_null(stmt, idx);
    } else if (v.IsInt()) {
      rc = sqlite3_bind_int64(stmt, idx, v.Int());
    } else if (v.IsReal()) {
      rc = sqlite3_bind_double(stmt, idx, v.Real());
    } else {
      const std::string text = v.Text();
      // text is gone before the statement runs, so SQLITE_TRANSIENT makes SQLite take its own
      // copy.
      rc = sqlite3_bind_text(stmt, idx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) m_impl->Fail("bind");
  }
  DbRows rows;
  for (;;) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      // The reset lets go of the failed statement and reports the same error again, so Fail can
      // still read it.
      sqlite3_reset(stmt);
      m_impl->Fail("step");
    }
    const int n = sqlite3_column_count(stmt);
    DbRow row;
    row.reserve(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c) {
      switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER:
          row.emplace_back(static_cast<long long>(sqlite3_column_int64(stmt, c)));
          break;
        case SQLITE_FLOAT:
          row.emplace_back(sqlite3_column_double(stmt, c));
          break;
        case SQLITE_NULL:
          row.emplace_back();
          break;
        default: {
          // Blobs land here too. The text is fetched before the byte count so that the count is
          // that of the converted text.
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
          row.emplace_back(
              std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
        }
      }
    }
    rows.push_back(std::move(row));
  }
  sqlite3_reset(stmt);
  return rows;
}

void SqliteConnection::Exec(std::string_view sql) {
  char* message = nullptr;
  const std::string text(sql);
  if (sqlite3_exec(m_impl->db, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string what = message ? message : "exec failed";
    sqlite3_free(message);
    const int code = sqlite3_extended_errcode(m_impl->db) & 0xff;
    throw DbError(what, code == SQLITE_BUSY || code == SQLITE_LOCKED);
  }
}

}  // namespace wsserver
