#pragma once
// The rules of invitations, read from the "invite" section of the server
// configuration: the share link, the binding prize and age limit, when an
// invitee counts as effective and the commission an inviter earns.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace wsserver {

struct InviteRules {
  // The share link; "{code}" is replaced by the inviter's code.
  std::string shareLink = "https://wordsearch.example/join?code={code}";
  std::int64_t bindPrize = 0;            // points for the player who binds a code
  std::int64_t bindAgeLimitSeconds = 0;  // an account older than this cannot bind; 0 = no limit
  // An invitee is effective once it has completed this many boards and
  // counted this many rewarded videos since it bound the code.
  int boardEventType = 101;
  int boardEventId = 1000;
  std::int64_t effectiveBoards = 3;
  std::int64_t effectiveVideos = 2;
  // The inviter earns commissionPermille / 1000 of each earning of an
  // effective invitee once the earning is holdSeconds old.
  std::int64_t commissionPermille = 100;
  std::int64_t commissionHoldSeconds = 86400;

  [[nodiscard]] std::string LinkFor(const std::string& code) const;
};

// Reads the optional "invite" section; false with error set on a malformed value.
[[nodiscard]] bool ParseInviteRules(const nlohmann::ordered_json& root, InviteRules& out, std::string& error);

}  // namespace wsserver
