#pragma once
// The tables of payout review: the address bound to each account, the
// first account of every address, the review of each request (flags, who
// decided, the reason of a rejection) and the operator's audit trail and
// sessions of the review page.

#include <string>

namespace wsserver {

// id is the primary-key column type of the dialect.
[[nodiscard]] std::string PayoutSchemaText(const std::string& id);

}  // namespace wsserver
