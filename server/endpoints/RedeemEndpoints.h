#pragma once
// The record lists of withdrawals and score changes.

namespace wsserver {

class RouteTable;

class RedeemEndpoints {
 public:
  static void Register(RouteTable& routes);
};

}  // namespace wsserver
