#pragma once
// The server's state store: one SQLite file (one writer with group commit)
// or a PostgreSQL database (a small pool of connections, each a writer with
// group commit). Every request's work is one job run in a transaction.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/db/GroupCommitWriter.h"

namespace wsserver {

class Database {
 public:
  // url: "sqlite:PATH" or "postgresql://..." (also "postgres://"). poolSize
  // is the number of PostgreSQL connections. Null with error set on failure.
  [[nodiscard]] static std::unique_ptr<Database> Open(const std::string& url, int poolSize,
                                                      std::string& error);
  ~Database();

  // Runs the job in a transaction. Jobs with the same key run on the same
  // connection, so one player's requests queue behind each other instead of
  // waiting on each other's row locks.
  JobOutcome Run(std::string_view key, DbJob job, std::string* error = nullptr);
  // Runs a job that only reads. On SQLite it gets a reader connection of its
  // own (WAL readers see every committed, durable transaction and never wait
  // for the writer, and query_only refuses writes); on PostgreSQL it runs in
  // a writer's batch. The job's return value is ignored; it must not write.
  JobOutcome Read(std::string_view key, const DbJob& job, std::string* error = nullptr);
  [[nodiscard]] Dialect GetDialect() const { return m_dialect; }

  Database(Dialect dialect, std::vector<std::unique_ptr<GroupCommitWriter>> writers,
           std::string sqlitePath = "");

 private:
  std::unique_ptr<DbConnection> TakeReader(std::string& error);
  void GiveBackReader(std::unique_ptr<DbConnection> reader);

  Dialect m_dialect;
  std::vector<std::unique_ptr<GroupCommitWriter>> m_writers;
  std::string m_sqlitePath;
  std::mutex m_readersMutex;
  std::vector<std::unique_ptr<DbConnection>> m_readers;  // idle reader connections
};

}  // namespace wsserver
