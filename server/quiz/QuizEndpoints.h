#pragma once
// The quiz endpoints: "getguessdata.php", "submitnumber.php",
// "getguesswinningrecord.php" and "settlepreguess.php".

namespace wsserver {

class RouteTable;

class QuizEndpoints {
 public:
  static void Register(RouteTable& routes);
};

}  // namespace wsserver
