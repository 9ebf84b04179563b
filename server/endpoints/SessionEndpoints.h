#pragma once
// Start-up and session: server list, ban query, login, heartbeat, version
// query, notices and the limited-condition settings.

namespace wsserver {

class RouteTable;

class SessionEndpoints {
 public:
  static void Register(RouteTable& routes);
};

}  // namespace wsserver
