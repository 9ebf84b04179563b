/*
 * Creates, finds and ends the operators' sign-in sessions in the admin_sessions table. Create
 * hands out the plain id once and stores its hash; Find and End hash the id they are given to
 * reach the same row. The methods keep no state and work on the caller's connection, so they take
 * part in its transaction.
 */
#include "server/admin/review/AdminSessions.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace wsserver {
namespace {

// Two digits per byte, high half first: 175 gives "af". So 32 bytes become the 64 characters that
// Find expects.
std::string Hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

std::string RandomHex() {
  std::array<unsigned char, 32> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw std::runtime_error("no random bytes for an admin session");
  return Hex(bytes.data(), bytes.size());
}

std::string Sha256(const std::string& text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("cannot hash an admin session id");
  return Hex(digest.data(), size);
}

}  // namespace

AdminSession AdminSessions::Create(DbConnection& db, const std::string& actor, std::int64_t now) {
  // Expired rows are cleared at each sign-in. A row whose expires_at equals now is kept, matching
  // the test in Find.
  db.Query("DELETE FROM admin_sessions WHERE expires_at < ?", {now});
  AdminSession s{RandomHex(), RandomHex(), actor};
  db.Query("INSERT INTO admin_sessions (id_hash, csrf, actor, expires_at) VALUES (?, ?, ?, ?)",
           {Sha256(s.id), s.csrf, actor, now + kLifetimeSeconds});
  return s;
}

std::optional<AdminSession> AdminSessions::Find(DbConnection& db, const std::string& id, std::int64_t now) {
  if (id.size() != 64) return std::nullopt;
  const auto rows = db.Query("SELECT csrf, actor FROM admin_sessions WHERE id_hash = ? AND expires_at >= ?",
                             {Sha256(id), now});
  if (rows.empty()) return std::nullopt;
  // The id stays empty, since the caller already holds it.
  return AdminSession{"", rows[0][0].Text(), rows[0][1].Text()};
}

void AdminSessions::End(DbConnection& db, const std::string& id) {
  db.Query("DELETE FROM admin_sessions WHERE id_hash = ?", {Sha256(id)});
}

bool AdminSessions::SameSecret(const std::string& a, const std::string& b) {
  // Two empty texts do not match, so an unset secret admits nobody.
  return !a.empty() && a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace wsserver
