#pragma once
// PostgreSQL connection through libpq. Statements are prepared once per
// connection; "?" placeholders become $1, $2, ...

#include <memory>
#include <string>

#include "server/db/DbConnection.h"

namespace wsserver {

class PgConnection final : public DbConnection {
 public:
  // Null with error set when the server cannot be reached or refuses the login.
  [[nodiscard]] static std::unique_ptr<PgConnection> Open(const std::string& url, std::string& error);
  struct Impl;
  explicit PgConnection(std::unique_ptr<Impl> impl);
  ~PgConnection() override;

  DbRows Query(std::string_view sql, const DbParams& params = {}) override;
  void Exec(std::string_view sql) override;
  [[nodiscard]] Dialect GetDialect() const override { return Dialect::Postgres; }
  void Begin() override { Exec("BEGIN"); }

  // "?" placeholders to "$n" (outside quoted literals).
  [[nodiscard]] static std::string NumberPlaceholders(std::string_view sql);

 private:
  std::unique_ptr<Impl> m_impl;
};

}  // namespace wsserver
