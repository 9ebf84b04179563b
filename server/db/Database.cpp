#include "server/db/Database.h"

#include <functional>

#include "engine/log/Log.h"
#include "server/db/DbError.h"
#include "server/db/PgConnection.h"
#include "server/db/Schema.h"
#include "server/db/SqliteConnection.h"

namespace wsserver {

Database::Database(Dialect dialect, std::vector<std::unique_ptr<GroupCommitWriter>> writers)
    : m_dialect(dialect), m_writers(std::move(writers)) {}

Database::~Database() = default;

std::unique_ptr<Database> Database::Open(const std::string& url, int poolSize, std::string& error) {
  std::vector<std::unique_ptr<DbConnection>> connections;
  Dialect dialect = Dialect::Sqlite;
  if (url.rfind("sqlite:", 0) == 0) {
    const std::string path = url.substr(7);
    if (path.empty()) {
      error = "the sqlite: database URL names no file";
      return nullptr;
    }
    auto conn = SqliteConnection::Open(path, error);
    if (!conn) return nullptr;
    connections.push_back(std::move(conn));
  } else if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
    dialect = Dialect::Postgres;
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
    Schema::Create(*connections.front());
  } catch (const DbError& e) {
    error = std::string("cannot create the tables: ") + e.what();
    return nullptr;
  }
  std::vector<std::unique_ptr<GroupCommitWriter>> writers;
  for (auto& c : connections) writers.push_back(std::make_unique<GroupCommitWriter>(std::move(c)));
  return std::make_unique<Database>(dialect, std::move(writers));
}

JobOutcome Database::Run(std::string_view key, DbJob job, std::string* error) {
  const std::size_t lane = m_writers.size() == 1 ? 0 : std::hash<std::string_view>{}(key) % m_writers.size();
  return m_writers[lane]->Run(std::move(job), error);
}

}  // namespace wsserver
