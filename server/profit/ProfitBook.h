#pragma once
// A player's dividend account on the database, inside the caller's
// transaction: the row is locked first so that requests of one player from
// several server processes run one after the other. Every change of the
// money is written with its row on the money ledger.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "server/db/DbConnection.h"
#include "server/profit/ProfitRules.h"

namespace wsserver {

class ServerClock;

struct ProfitAccount {
  std::int64_t playerId = 0;
  std::int64_t point = 0;                                  // permanent dragons
  std::int64_t money = 0;                                  // micro-yuan that may be cashed out
  std::int64_t unclaimed = 0;                              // gains taken up but not yet claimed
  std::int64_t gainSince = 0;                              // the permanent dragons' gain mark
  bool pointClaimed = false;                               // the invitation dragon has been claimed
  std::int64_t buffBegin = 0, buffEnd = 0, buffSince = 0;  // the limited dragon and its gain mark
};

struct ProfitLedgerKind {
  static constexpr const char* kGain = "gain";      // claimed dragon gains
  static constexpr const char* kRedeem = "redeem";  // a dividend cash-out
  static constexpr const char* kRefund = "refund";  // a rejected cash-out given back
};

class ProfitBook {
 public:
  // Opens (on first use) and locks the player's account, giving back rejected cash-outs.
  [[nodiscard]] static ProfitAccount Lock(DbConnection& db, std::int64_t playerId, std::int64_t now);
  // Reads without locking or writing (an account not yet opened starts now).
  [[nodiscard]] static ProfitAccount Peek(DbConnection& db, std::int64_t playerId, std::int64_t now);
  // Takes up the gains of every whole minute up to now into unclaimed; call before the dragons change.
  static void Settle(const ProfitRules& rules, ProfitAccount& account, std::int64_t now);
  static void Save(DbConnection& db, const ProfitAccount& account);
  // Adds amount (negative to take) to the money with its ledger row; false when it would go below zero.
  [[nodiscard]] static bool ChangeMoney(DbConnection& db, ProfitAccount& account, std::int64_t amount,
                                        const std::string& kind, const std::string& reference,
                                        std::int64_t now);
  // A new permanent dragon. The gains up to now are taken up at the old number of dragons, the
  // minute begun included, and the new number earns from now on.
  static void AddDragon(DbConnection& db, const ProfitRules& rules, ProfitAccount& account,
                        const std::string& source, std::int64_t now);
  // The dividend data the client shows ("point", "amount", "pieceList", "ticketList", ...).
  [[nodiscard]] static nlohmann::ordered_json Data(DbConnection& db, const ProfitRules& rules,
                                                   const ServerClock& clock, const ProfitAccount& account,
                                                   std::int64_t now);
  // Cash-out tickets of the type the player may still use now.
  [[nodiscard]] static std::int64_t TicketCount(DbConnection& db, const RedeemTicketRule& ticket,
                                                const ProfitAccount& account);
  [[nodiscard]] static double Yuan(std::int64_t micros) {
    return static_cast<double>(micros) / static_cast<double>(kMicrosPerYuan);
  }
};

}  // namespace wsserver
