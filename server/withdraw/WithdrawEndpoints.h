#pragma once
// The withdrawal endpoint: a request for a tier that takes its points at
// once and waits, pending, for the operator's review.

namespace wsserver {

class RouteTable;

class WithdrawEndpoints {
 public:
  static void Register(RouteTable& routes);
};

}  // namespace wsserver
