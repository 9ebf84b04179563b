#pragma once
// "getoddsdata.php": every random prize table the server draws from, with
// each prize's probability ("oddsList", see OddsTable). Needs no session.

namespace wsserver {

class RouteTable;

class OddsEndpoints {
 public:
  static void Register(RouteTable& routes);
};

}  // namespace wsserver
