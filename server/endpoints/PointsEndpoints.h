#pragma once
// Player events and the task list.

namespace wsserver {

class RouteTable;

class PointsEndpoints {
 public:
  static void Register(RouteTable& routes);
};

}  // namespace wsserver
