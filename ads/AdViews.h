#pragma once
// The components of the ad panels' templates (Prefabs/Ads): the reward
// panel of the offer walls, the chooser and its page, the offer wall's
// button and the stand-in ad page.

class AdViews {
 public:
  // Registers them with the template registry (idempotent).
  static void Register();
};
