#pragma once
// The level prizes ("getlevelprizedata.php", "claimlevelprize.php") and the
// red-packet player events whose payment the server decides itself: the
// level-up red packet (2010), the random red packet (2005) and the one-yuan
// red packet (2007); and the exchange of the one-yuan task's red-packet
// vouchers ("exchangevoucher.php").

#include <cstdint>
#include <string>
#include <vector>

#include "server/db/DbConnection.h"
#include "server/economy/Ledger.h"

namespace wsserver {

class RequestContext;
class RouteTable;

class LevelPrizeEndpoints {
 public:
  static void Register(RouteTable& routes);
};

class RedPacketEvents {
 public:
  enum class Outcome { NotOurs, Handled, Refused };
  struct Result {
    Outcome outcome = Outcome::NotOurs;
    std::string message;  // why it was refused
  };

  // Pays the event when it is one of ours. The amount is always the
  // server's: the level prize on offer, the random red packet's task prize
  // (twice after a counted video), the one-yuan event's configured points;
  // the client's targetExtra only names which of the offered amounts it
  // claims and is refused when it claims more.
  [[nodiscard]] static Result Apply(RequestContext& ctx, DbConnection& db, int targetType, int targetId,
                                    std::int64_t targetExtra, Balance& balance,
                                    std::vector<std::int64_t>& gains);
  // After the event has counted towards the day's tasks: grants the one-yuan
  // task's vouchers once it is completed (once per day). True when granted.
  [[nodiscard]] static bool TasksProgressed(RequestContext& ctx, DbConnection& db, int targetType,
                                            int targetId);
  // A watch report the server counted (the video place backs one reward).
  static void VideoCounted(RequestContext& ctx, DbConnection& db, const std::string& place);
};

}  // namespace wsserver
