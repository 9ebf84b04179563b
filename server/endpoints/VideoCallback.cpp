/*
 * Checks signed watch reports, stores them and later hands them out one at a time. Handle goes
 * from cheap to costly: configuration, parameter shape, signature, age, and then the database,
 * with the first failure deciding the HTTP status. Use is the other end: it spends a stored report
 * for a player by setting used_at, where 0 marks a report as unspent.
 */
#include "server/endpoints/VideoCallback.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "server/config/EconomyConfig.h"
#include "server/db/Database.h"

namespace wsserver {
namespace {

CallbackReply Answer(int status, const std::string& message) {
  nlohmann::ordered_json body = {{"result", status == 200 ? "success" : "error"}};
  if (!message.empty()) body["retMsg"] = message;
  return {status, body.dump()};
}

// A missing parameter reads as an empty text, so Handle tests both cases at once.
std::string Field(const VideoCallback::Params& params, const char* name) {
  auto it = params.find(name);
  return it == params.end() ? "" : it->second;
}

}  // namespace

// The map iterates in name order, which gives the sorted text without a sort: b=2, a=1 and sign=x
// are signed as "a=1&b=2". Parameters Handle does not know also enter the text.
std::string VideoCallback::Sign(const std::string& key, const Params& params) {
  std::string text;
  for (const auto& [k, v] : params) {
    if (k == "sign") continue;
    if (!text.empty()) text += '&';
    text += k + "=" + v;
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // A failed HMAC gives an empty text, which Handle must refuse and not compare.
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length))
    return "";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // The high half of the byte comes first, so 0x3a becomes "3a".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

CallbackReply VideoCallback::Handle(Database& db, const EconomyConfig& config, const Params& params,
                                    std::int64_t now) {
  const auto& rule = config.videoCallback;
  if (rule.key.empty()) return Answer(404, "video callbacks are not enabled");
  const std::string appId = Field(params, "app_id"), deviceId = Field(params, "user_id"),
                    transId = Field(params, "trans_id"), place = Field(params, "place"),
                    stamp = Field(params, "timestamp"), sign = Field(params, "sign");
  // The digits-only test and the 12-character cap keep std::stoll below from throwing or
  // overflowing. An empty place is accepted.
  if (appId.empty() || deviceId.empty() || transId.empty() || stamp.empty() || sign.empty() ||
      transId.size() > 128 || place.size() > 128 || deviceId.size() > 512 || stamp.size() > 12 ||
      stamp.find_first_not_of("0123456789") != std::string::npos)
    return Answer(400, "missing or malformed parameter");
  const std::string expected = Sign(rule.key, params);
  // The lengths must match first because CRYPTO_memcmp reads expected.size() bytes of both texts.
  // It takes the same time wherever they differ, so timing does not tell how much of a signature
  // was right.
  if (expected.empty() || expected.size() != sign.size() ||
      CRYPTO_memcmp(expected.data(), sign.data(), expected.size()) != 0) {
    wslog::Warning("[VideoCallback] refused a callback with a wrong signature");
    return Answer(403, "bad signature");
  }
  const std::int64_t signedAt = std::stoll(stamp);
  // The window reaches both ways to allow for clocks that differ: with a maximum age of 300 and
  // now at 10000, stamps from 9700 to 10300 pass.
  if (signedAt < now - rule.maxAgeSeconds || signedAt > now + rule.maxAgeSeconds)
    return Answer(403, "stale callback");

  // Set inside the job and read after it, because the outcome is tested for failure alone and an
  // unknown player needs its own answer.
  bool knownPlayer = false;
  std::string failure;
  const auto outcome = db.Run(
      appId + "\n" + deviceId,
      [&](DbConnection& c) {
        const auto player =
            c.Query("SELECT id FROM players WHERE app_id = ? AND device_id = ?", {appId, deviceId});
        knownPlayer = !player.empty();
        if (!knownPlayer) return false;
        // A repeated trans_id inserts nothing and the job still returns true, so a resent report
        // gets a 200.
        c.Query(
            "INSERT INTO video_callbacks (trans_id, player_id, place, signed_at, received_at) "
            "VALUES (?, ?, ?, ?, ?) ON CONFLICT (trans_id) DO NOTHING",
            {transId, player[0][0].Int(), place, signedAt, now});
        return true;
      },
      &failure);
  if (outcome == JobOutcome::Failed) {
    wslog::Error("[VideoCallback] cannot store a callback: ", failure);
    return Answer(503, "try again");
  }
  if (!knownPlayer) return Answer(400, "unknown user");
  return Answer(200, "");
}

// One statement picks and marks the report. The outer used_at = 0 repeats the test so that a
// report spent in the meantime is not taken twice; trans_id settles the order of reports received
// in the same second.
bool VideoCallback::Use(DbConnection& db, std::int64_t playerId, std::int64_t now, std::int64_t keepSeconds) {
  return !db.Query(
                "UPDATE video_callbacks SET used_at = ? WHERE used_at = 0 AND trans_id = ("
                "SELECT trans_id FROM video_callbacks WHERE player_id = ? AND used_at = 0 "
                "AND received_at >= ? ORDER BY received_at, trans_id LIMIT 1) RETURNING trans_id",
                {now, playerId, now - keepSeconds})
              .empty();
}

}  // namespace wsserver
