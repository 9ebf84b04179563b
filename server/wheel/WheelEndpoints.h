#pragma once
// The lucky wheel's endpoints: "getwheeldata.php" (prizes with their
// published odds, the spin counts) and "rotatewheel.php" (one spin: the
// charge, the draw and the prize on the ledger in one transaction).

namespace wsserver {

class RouteTable;

class WheelEndpoints {
 public:
  static void Register(RouteTable& routes);
};

}  // namespace wsserver
