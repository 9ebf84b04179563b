#pragma once
// Registers the red-packet views with the view controller and
// connects the flying red packet's rest countdown. Called once at start-up.

class RedPacketViews {
 public:
  static void Register();
};
