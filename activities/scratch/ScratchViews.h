#pragma once
// Registers the scratch-card views laid out by templates: their components
// by type name, and their ids with the view controller. Called once at
// start-up (and by tests that open the views).

class ScratchViews {
 public:
  static void Register();
};
