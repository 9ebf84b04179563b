#pragma once
// Registers the lottery's components for its templates. Called once at
// start-up (and by tests that make the lottery's panels).
class RaidersViews {
 public:
  static void Register();
};
