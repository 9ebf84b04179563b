#pragma once
// The ad network's server-to-server report that a player watched a rewarded
// video to its end. The network signs the query with HMAC-SHA256 under the
// key both sides share; a valid report is stored once per transaction id and,
// when the configuration asks for it, backs one counted watch report.
//
//   GET /adcallback.php?app_id=A&user_id=DEVICE&place=P&trans_id=T&timestamp=UNIX&sign=HEX
//   sign = hex(HMAC-SHA256(key, "app_id=A&place=P&timestamp=UNIX&trans_id=T&user_id=DEVICE"))
//   (every parameter but sign, decoded, sorted by name, joined with '&')

#include <cstdint>
#include <map>
#include <string>

#include "server/db/DbConnection.h"

namespace wsserver {

class Database;
struct EconomyConfig;

struct CallbackReply {
  int httpStatus = 200;
  std::string body;  // JSON
};

class VideoCallback {
 public:
  using Params = std::map<std::string, std::string>;

  static constexpr const char* kPath = "/adcallback.php";

  // The signature of the parameters (sign itself left out), lower-case hex.
  [[nodiscard]] static std::string Sign(const std::string& key, const Params& params);
  // Checks and stores one report; a repeated transaction id is answered as a success and stored once.
  [[nodiscard]] static CallbackReply Handle(Database& db, const EconomyConfig& config, const Params& params,
                                            std::int64_t now);
  // Takes the player's oldest unused report received since now - keepSeconds; false when there is none.
  [[nodiscard]] static bool Use(DbConnection& db, std::int64_t playerId, std::int64_t now,
                                std::int64_t keepSeconds);
};

}  // namespace wsserver
