#pragma once
// Session ids: issued by login, checked on every call that carries "sid".

#include <cstdint>
#include <optional>
#include <string>

#include "server/db/DbConnection.h"
#include "server/economy/PlayerContext.h"

namespace wsserver {

class Sessions {
 public:
  // 32 uppercase hex digits from the system's random source.
  [[nodiscard]] static std::string NewSid();
  // The player of a live session; none for an unknown or expired sid.
  [[nodiscard]] static std::optional<PlayerContext> Find(DbConnection& db, const std::string& sid,
                                                         std::int64_t now);
};

}  // namespace wsserver
