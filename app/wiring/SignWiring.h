#pragma once
// Sign-in rewards: the first-login red packet (view 15), opened by the
// cash-module launcher.

#include "app/wiring/AppServices.h"

class SignWiring {
 public:
  explicit SignWiring(const AppServices& services);
};
