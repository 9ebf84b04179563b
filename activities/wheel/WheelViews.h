#pragma once
// Registers the wheel's and the points hub's components for their templates
// and the full-screen wheel's template view; call before building the hub.

class WheelViews {
 public:
  static void Register();
};
