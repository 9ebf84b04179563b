#pragma once
// The dividend endpoints: dividend data and the daily gain claim, compounding
// pieces, the invitation dragon, the four bonus wheels and their limited
// dragon, the dragon ranking, dividend cash-outs and their records.

namespace wsserver {

class RouteTable;

class ProfitEndpoints {
 public:
  static void Register(RouteTable& routes);
};

}  // namespace wsserver
