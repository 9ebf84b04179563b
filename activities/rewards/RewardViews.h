#pragma once
// Registers the reward views with the view controller and their template
// components: the gain tip, the revival window and the task list.

class RewardViews {
 public:
  static void Register();
};
