#pragma once
// The rules of payout requests, read from the "payout" section of the
// server configuration: how many requests a player may make per server day
// and what the operator's review marks as suspicious.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace wsserver {

struct PayoutRules {
  std::int64_t dailyLimit = 0;  // requests per player and server day (rejected ones do not count); 0 = none
  // A tier's own "limit" in "redpacketList" caps its requests per player for good.
  std::int64_t devicesInviteesFlag = 3;  // this many invitees on one device raise a flag
  double medianFactor = 10.0;            // lifetime earnings above this many medians raise a flag
  std::int64_t historyRows = 20;         // ledger rows the review shows per request
};

[[nodiscard]] bool ParsePayoutRules(const nlohmann::ordered_json& root, PayoutRules& out, std::string& error);

}  // namespace wsserver
