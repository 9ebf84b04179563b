#pragma once
// "/savestats.php" (one installation's figures in, the account's out) and
// "/getstats.php" (the account's figures).

namespace wsserver {

class RouteTable;

class StatsEndpoints {
 public:
  static void Register(RouteTable& routes);
};

}  // namespace wsserver
