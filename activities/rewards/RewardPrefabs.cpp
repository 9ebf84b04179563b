// Writes the reward view templates from their builders:
//   rewards_prefabs RESOURCES_DIR
// (texts come from RESOURCES_DIR's text tables; each template goes to
// RESOURCES_DIR/<path>.json).

#include "activities/rewards/RewardTemplates.h"

int main(int argc, char** argv) {
  return WriteViewTemplates(RewardTemplates::All(), "rewards_prefabs", argc, argv);
}
