#pragma once
// Invitations on the database, inside the caller's transaction: each
// account's invite code, binding a code once (never one's own, never into a
// cycle, never after the age limit), counting an invitee's boards and videos
// until it is effective, and the commissions its inviter may claim.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "server/db/DbConnection.h"
#include "server/share/InviteRules.h"

namespace wsserver {

class ServerClock;

struct InviteKind {
  static constexpr const char* kBindPrize = "invite";       // ledger kind of the binding prize
  static constexpr const char* kCommission = "commission";  // ledger kind of a claimed commission
};

struct BindResult {
  enum class Outcome { Bound, Refused } outcome = Outcome::Refused;
  std::string message;  // for the player when refused
  std::int64_t prize = 0;
  std::string parentCode;
};

struct CommissionClaim {
  std::int64_t points = 0;                                        // 0 = nothing to claim
  nlohmann::ordered_json tips = nlohmann::ordered_json::array();  // one text per invitee paid
};

class InviteBook {
 public:
  // The player's code, issued on first use.
  [[nodiscard]] static std::string CodeOf(DbConnection& db, std::int64_t playerId);
  // The code of the player's inviter; empty when unbound.
  [[nodiscard]] static std::string ParentCodeOf(DbConnection& db, std::int64_t playerId);
  [[nodiscard]] static BindResult Bind(DbConnection& db, const InviteRules& rules, std::int64_t playerId,
                                       const std::string& code, std::int64_t now);
  // A completed board or counted video of a bound player.
  static void CountBoard(DbConnection& db, const InviteRules& rules, std::int64_t playerId, int targetType,
                         int targetId, std::int64_t now);
  static void CountVideo(DbConnection& db, const InviteRules& rules, std::int64_t playerId, std::int64_t now);
  // "sonList" of the player: addTime, nickname, effective ("True"/"False") per invitee, oldest first.
  [[nodiscard]] static nlohmann::ordered_json Sons(DbConnection& db, std::int64_t playerId,
                                                   const ServerClock& clock);
  [[nodiscard]] static std::int64_t EffectiveCount(DbConnection& db, std::int64_t playerId);
  [[nodiscard]] static bool HasClaimable(DbConnection& db, const InviteRules& rules, std::int64_t playerId,
                                         std::int64_t now);
  // Marks every claimable earning as paid; the caller credits the points.
  [[nodiscard]] static CommissionClaim Claim(DbConnection& db, const InviteRules& rules,
                                             std::int64_t playerId, std::int64_t now);
};

}  // namespace wsserver
