#pragma once
// SQLite connection in WAL mode with synchronous=FULL, so a committed
// transaction is on disk before COMMIT returns.

#include <memory>
#include <string>

#include "server/db/DbConnection.h"

namespace wsserver {

class SqliteConnection final : public DbConnection {
 public:
  // Null with error set when the file cannot be opened or configured.
  [[nodiscard]] static std::unique_ptr<SqliteConnection> Open(const std::string& path, std::string& error);
  struct Impl;
  explicit SqliteConnection(std::unique_ptr<Impl> impl);
  ~SqliteConnection() override;

  DbRows Query(std::string_view sql, const DbParams& params = {}) override;
  void Exec(std::string_view sql) override;
  [[nodiscard]] Dialect GetDialect() const override { return Dialect::Sqlite; }
  void Begin() override { Exec("BEGIN IMMEDIATE"); }

 private:
  std::unique_ptr<Impl> m_impl;
};

}  // namespace wsserver
