#pragma once
// Sessions of the payout review page, kept in the database so that every
// server process knows them. The browser holds only a random session id;
// the table holds its SHA-256, the operator's name and the session's CSRF
// token that every form must send back.

#include <cstdint>
#include <optional>
#include <string>

#include "server/db/DbConnection.h"

namespace wsserver {

struct AdminSession {
  std::string id;  // the cookie value (only when just created)
  std::string csrf;
  std::string actor;
};

class AdminSessions {
 public:
  static constexpr std::int64_t kLifetimeSeconds = 8 * 3600;

  [[nodiscard]] static AdminSession Create(DbConnection& db, const std::string& actor, std::int64_t now);
  [[nodiscard]] static std::optional<AdminSession> Find(DbConnection& db, const std::string& id,
                                                        std::int64_t now);
  static void End(DbConnection& db, const std::string& id);
  // Constant-time comparison of two secrets.
  [[nodiscard]] static bool SameSecret(const std::string& a, const std::string& b);
};

}  // namespace wsserver
