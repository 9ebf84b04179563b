/*
 * Opens the state store and routes jobs to its connections. Open picks the dialect from the URL,
 * connects, creates the tables and then gives each connection to a writer of its own. Run sends a
 * job to the writer chosen by its key; Read borrows an idle reader on SQLite and goes through Run
 * on PostgreSQL. The mutex guards just the list of idle readers, since a borrowed reader belongs
 * to one Read call until it is given back.
 */
#include "server/db/Database.h"

#include <functional>

#include "core/Log.h"
#include "server/db/DbError.h"
#include "server/db/PgConnection.h"
#include "server/db/Schema.h"
#include "server/db/SqliteConnection.h"

namespace wsserver {

Database::Database(Dialect dialect, std::vector<std::unique_ptr<GroupCommitWriter>> writers,
                   std::string sqlitePath)
    : m_dialect(dialect), m_writers(std::move(writers)), m_sqlitePath(std::move(sqlitePath)) {}

Database::~Database() = default;

std::unique_ptr<Database> Database::Open(const std::string& url, int poolSize, std::string& error) {
  std::vector<std::unique_ptr<DbConnection>> connections;
  Dialect dialect = Dialect::Sqlite;
  std::string sqlitePath;
  if (url.rfind("sqlite:", 0) == 0) {
    const std::string path = url.substr(7);
    if (path.empty()) {
      error = "the sqlite: database URL names no file";
      return nullptr;
    }
    auto conn = SqliteConnection::Open(path, error);
    if (!conn) return nullptr;
    sqlitePath = path;
    connections.push_back(std::move(conn));
  } else if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
    dialect = Dialect::Postgres;
    // A pool size below 1 counts as 1, because front() below and the modulo in Run both need at
    // least one connection.
    for (int i = 0; i < (poolSize < 1 ? 1 : poolSize); ++i) {
      auto conn = PgConnection::Open(url, error);
      if (!conn) return nullptr;
      connections.push_back(std::move(conn));
    }
  } else {
    error = "unknown database URL (expected sqlite:PATH or postgresql://...)";
    return nullptr;
  }
  try {
    // This must come before the loop below, which moves the connections into their writers and
    // leaves null pointers here.
    Schema::Create(*connections.front());
  } catch (const DbError& e) {
    error = std::string("cannot create the tables: ") + e.what();
    return nullptr;
  }
  std::vector<std::unique_ptr<GroupCommitWriter>> writers;
  for (auto& c : connections) writers.push_back(std::make_unique<GroupCommitWriter>(std::move(c)));
  return std::make_unique<Database>(dialect, std::move(writers), sqlitePath);
}

JobOutcome Database::Run(std::string_view key, DbJob job, std::string* error) {
  // With 4 writers, a key hashing to 10 goes to lane 2. The writers do not change after
  // construction, so a key keeps its lane; different keys may share one.
  const std::size_t lane = m_writers.size() == 1 ? 0 : std::hash<std::string_view>{}(key) % m_writers.size();
  return m_writers[lane]->Run(std::move(job), error);
}

std::unique_ptr<DbConnection> Database::TakeReader(std::string& error) {
  {
    std::lock_guard lock(m_readersMutex);
    if (!m_readers.empty()) {
      auto reader = std::move(m_readers.back());
      m_readers.pop_back();
      return reader;
    }
  }
  // Opened outside the lock, so other reads need not wait for it. The list grows to the largest
  // number of reads that ran at once.
  auto reader = SqliteConnection::Open(m_sqlitePath, error);
  if (!reader) return nullptr;
  try {
    reader->Exec("PRAGMA query_only=1");
  } catch (const DbError& e) {
    error = e.what();
    return nullptr;
  }
  return reader;
}

void Database::GiveBackReader(std::unique_ptr<DbConnection> reader) {
  std::lock_guard lock(m_readersMutex);
  m_readers.push_back(std::move(reader));
}

JobOutcome Database::Read(std::string_view key, const DbJob& job, std::string* error) {
  if (m_dialect != Dialect::Sqlite) {
    // The lambda holds job by reference, so Run must not return before the job has finished.
    return Run(
        key,
        [&job](DbConnection& db) {
          // Read-only handlers write nothing; keeping the (empty) changes lets the
          // job join a batch without forcing it onto the savepoint path.
          (void)job(db);
          return true;
        },
        error);
  }
  std::string failure;
  auto reader = TakeReader(failure);
  if (!reader) {
    if (error) *error = failure;
    return JobOutcome::Failed;
  }
  JobOutcome outcome = JobOutcome::RolledBack;
  try {
    // One read transaction, so the job sees one consistent state.
    (void)reader->Query("BEGIN");
    (void)job(*reader);
    (void)reader->Query("COMMIT");
  } catch (const std::exception& e) {
    outcome = JobOutcome::Failed;
    if (error) *error = e.what();
    // Ends the failed transaction, since a BEGIN inside an open one would fail for the reader's
    // next user. An error from the rollback is dropped, so the caller sees the first one.
    try {
      (void)reader->Query("ROLLBACK");
    } catch (const std::exception&) {
    }
  }
  GiveBackReader(std::move(reader));
  return outcome;
}

}  // namespace wsserver
