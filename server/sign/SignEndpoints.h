#pragma once
// Sign-in endpoints: the timed sign-in slots ("getsigndata.php",
// "sign.php", make-up only after a counted video) and the cash sign-in
// tasks ("getcashsigndata.php", "cashsign.php"), all per server day.

namespace wsserver {

class RouteTable;

class SignEndpoints {
 public:
  static void Register(RouteTable& routes);
};

}  // namespace wsserver
