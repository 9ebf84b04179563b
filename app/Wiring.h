#pragma once

class WiringContext;

// Creates the subsystems at start-up and connects them (app/Wiring.cpp).
class Wiring {
 public:
  static void Build(WiringContext& context);
};
