/*
 * Issues random session ids and resolves one to its player with a single query that also reads the
 * expiry.
 */
#include "server/economy/Sessions.h"

#include <openssl/rand.h>

#include <array>
#include <random>
#include <stdexcept>

namespace wsserver {

std::string Sessions::NewSid() {
  std::array<unsigned char, 16> bytes{};
  // Stopping here keeps an id from being built out of bytes the generator did not fill.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw std::runtime_error("no random bytes for a session id");
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string sid;
  for (unsigned char b : bytes) {
    sid += kDigits[b >> 4];
    sid += kDigits[b & 15];
  }
  return sid;
}

std::optional<PlayerContext> Sessions::Find(DbConnection& db, const std::string& sid, std::int64_t now) {
  if (sid.empty()) return std::nullopt;
  const auto rows = db.Query(
      "SELECT id, app_id, device_id, score, msg_id, redeem_count, sid_expires FROM players WHERE sid = ?",
      {sid});
  // The expiry is exclusive: a session with sid_expires equal to now is already over.
  if (rows.empty() || rows[0][6].Int() <= now) return std::nullopt;
  const auto& r = rows[0];
  return PlayerContext{r[0].Int(), r[1].Text(), r[2].Text(), r[3].Int(), r[4].Int(), r[5].Int()};
}

}  // namespace wsserver
