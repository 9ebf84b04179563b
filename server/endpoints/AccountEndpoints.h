#pragma once
// WeChat binding and the authentication query.

namespace wsserver {

class RouteTable;

class AccountEndpoints {
 public:
  static void Register(RouteTable& routes);
};

}  // namespace wsserver
