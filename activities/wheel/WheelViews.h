#pragma once
// Registers the wheel's and the points hub's components for their templates
// and the template views of the full-screen wheel and the rule sheet; call
// before building the hub.

class WheelViews {
 public:
  static void Register();
};
