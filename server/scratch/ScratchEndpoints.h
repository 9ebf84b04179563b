#pragma once
// The scratch-card endpoints: "/getscratchdata.php", "/scratchcard.php",
// "/claimscratchprize.php", "/redeemscratch.php", "/getredeemscratchrecord.php"
// and the firecracker rankings of "/getrankinglist.php".

namespace wsserver {

class RouteTable;

class ScratchEndpoints {
 public:
  static void Register(RouteTable& routes);
};

}  // namespace wsserver
