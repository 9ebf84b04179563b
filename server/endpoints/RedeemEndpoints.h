#pragma once
// Withdrawals (tier form and mail form) and the record lists.

namespace wsserver {

class RouteTable;

class RedeemEndpoints {
 public:
  static void Register(RouteTable& routes);
};

}  // namespace wsserver
