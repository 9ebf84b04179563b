#pragma once
// The daily puzzle's endpoints: "dailypuzzle.php" (today's board and the
// player's state), "dailystart.php", "dailysolve.php" and "dailyranking.php".

namespace wsserver {

class RouteTable;

class DailyEndpoints {
 public:
  static void Register(RouteTable& routes);
};

}  // namespace wsserver
