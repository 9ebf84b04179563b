#pragma once
// Kinds of countdown; the integer values are the ones saved to disk. Any
// other value is accepted as a key.

enum class BuffTimeEnum : int {
  SuppleSign = 1,          // cool-down between make-up signings by video
  AdCooldDownSeconds = 2,  // general ad cool-down
  FlyPackRest = 3,         // time until the flying red packet is offered again
  WheelBuffRemain = 4,     // remaining seconds of the server's bonus buff
  BuadAdCooldown = 23,     // rest time of network "BUAds" after a rewarded view
  GDTAdCooldown = 24,      // rest time of network "GDT" after a rewarded view
};
