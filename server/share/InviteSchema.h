#pragma once
// The tables of invitations: each account's code, the one binding per
// invitee, the invitee's progress towards being effective and the earnings
// already paid out as commission.

#include <string>

namespace wsserver {

// id is the primary-key column type of the dialect.
[[nodiscard]] std::string InviteSchemaText(const std::string& id);

}  // namespace wsserver
