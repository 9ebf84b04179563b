#pragma once
// The treasure-lottery endpoints: "getcatchdata.php",
// "exchangecatchnumber.php", "settleprecatch.php", "getprecatch.php" and
// "getcatchwinningrecord.php".

namespace wsserver {

class RouteTable;

class RaidersEndpoints {
 public:
  static void Register(RouteTable& routes);
};

}  // namespace wsserver
