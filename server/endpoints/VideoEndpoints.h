#pragma once
// Rewarded-video reports with the daily allowance and interval, and the video buff.

namespace wsserver {

class RouteTable;

class VideoEndpoints {
 public:
  static void Register(RouteTable& routes);
};

}  // namespace wsserver
