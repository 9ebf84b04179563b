#pragma once
// One open database connection. Statements use "?" placeholders in both
// dialects; the PostgreSQL backend rewrites them. Failures throw DbError.

#include <string_view>

#include "server/db/DbValue.h"

namespace wsserver {

enum class Dialect { Sqlite, Postgres };

class DbConnection {
 public:
  virtual ~DbConnection() = default;

  // Runs one statement (prepared once per connection and reused) and returns its rows.
  virtual DbRows Query(std::string_view sql, const DbParams& params = {}) = 0;
  // Runs statements without parameters or results (schema, BEGIN, COMMIT, ...).
  virtual void Exec(std::string_view sql) = 0;
  [[nodiscard]] virtual Dialect GetDialect() const = 0;
  // Opens a write transaction.
  virtual void Begin() = 0;
};

}  // namespace wsserver
