#pragma once
// The tables of the dividend scheme: each player's dragons, money and gain
// marks, the pieces held, the dragons made (for the daily counts), the
// money ledger, the wheel spins and the dividend cash-outs waiting in the
// payout review.

#include <string>

namespace wsserver {

// id is the primary-key column type of the dialect.
[[nodiscard]] std::string ProfitSchemaText(const std::string& id);

}  // namespace wsserver
