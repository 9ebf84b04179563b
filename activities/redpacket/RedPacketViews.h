#pragma once
// Registers the red-packet and reward views with the view controller and
// connects the flying red packet's rest countdown. Called once at start-up.

class RedPacketViews {
 public:
  static void Register();
};
