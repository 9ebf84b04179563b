#pragma once
// The dividend scheme as the "profit" section of the server configuration
// sets it: what a dragon earns per minute, how many effective invitees make
// a permanent dragon, the pieces a dragon is compounded from, the four bonus
// wheels with their prize tables and the fixed cash-out amounts.
//
// Money is kept in micro-yuan (1 yuan = 1,000,000) so that per-minute gains
// add up exactly.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wsserver {

inline constexpr std::int64_t kMicrosPerYuan = 1000000;

// What a bonus-wheel prize gives.
enum class BonusPrizeKind { Nothing, LimitedDragon, Piece, Points };

struct BonusPrize {
  int prizeId = 0;
  std::string descr;  // the label on the wheel cell
  int cate = 0;       // the client's category; 6 = a prize shown as a word
  BonusPrizeKind kind = BonusPrizeKind::Nothing;
  std::int64_t count = 0;   // minutes of a limited dragon, pieces, or points
  std::int64_t weight = 0;  // chance relative to the wheel's other prizes
};

struct BonusWheel {
  int type = 0;                    // 1..4
  std::int64_t sonCount = 0;       // invitations made today that unlock it
  std::int64_t dailySpins = 1;     // spins per unlocked server day
  std::vector<BonusPrize> prizes;  // cells in wheel order

  [[nodiscard]] std::int64_t TotalWeight() const;
  // The cell whose weight range holds ticket (0 <= ticket < TotalWeight()).
  [[nodiscard]] std::size_t CellOfTicket(std::int64_t ticket) const;
};

struct RedeemTicketRule {
  int type = 0;             // the client's redeem type (7, 8, 1, 2, 3)
  std::int64_t amount = 0;  // whole yuan
  std::int64_t limit = 0;   // cash-outs of this amount per account; 0 = no limit
};

struct ProfitRules {
  bool enabled = false;                         // no section, no dividends
  std::int64_t gainMicrosPerMinute = 10000;     // one dragon's gain per minute (0.01 yuan)
  std::int64_t limitedMicrosPerMinute = 10000;  // a limited dragon's gain per minute
  std::int64_t sonsPerDragon = 4;               // effective invitees for the permanent dragon
  std::int64_t piecesPerKind = 6;               // pieces of each of the five kinds per dragon
  std::vector<BonusWheel> wheels;
  std::vector<RedeemTicketRule> tickets;

  [[nodiscard]] const BonusWheel* FindWheel(int type) const;
  [[nodiscard]] const RedeemTicketRule* FindTicket(int type) const;
  // The published prize tables, one per wheel, from the weights the spins are drawn with,
  // and the even draw of a piece's kind.
  [[nodiscard]] nlohmann::ordered_json Odds() const;
};

inline constexpr int kPieceKinds = 5;

// Reads the optional "profit" section; false with error set on a malformed value.
[[nodiscard]] bool ParseProfitRules(const nlohmann::ordered_json& root, ProfitRules& out, std::string& error);

}  // namespace wsserver
