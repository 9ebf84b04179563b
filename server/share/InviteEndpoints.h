#pragma once
// The invitation endpoints: invite data, the invitee list, binding a code
// and claiming commissions. Also the hooks the event and video endpoints
// call so that an invitee's boards and videos count towards being effective.

#include <cstdint>

namespace wsserver {

class RouteTable;
class RequestContext;
class DbConnection;

class InviteEndpoints {
 public:
  static void Register(RouteTable& routes);
  // True when the player has commission to claim (the heartbeat asks for a claim then).
  [[nodiscard]] static bool CommissionWaiting(RequestContext& ctx, DbConnection& db);
  static void EventReported(RequestContext& ctx, DbConnection& db, int targetType, int targetId);
  static void VideoCounted(RequestContext& ctx, DbConnection& db);
};

}  // namespace wsserver
