/*
 * Supplies the table that pairs each reward template path with its view's Build function, for the
 * template writer in RewardPrefabs.
 */
#include "activities/rewards/RewardTemplates.h"

#include "activities/rewards/GainScoreView.h"
#include "activities/rewards/UIReborn.h"
#include "activities/rewards/UITaskView.h"
#include "engine/scene/GameObject.h"

const std::vector<ViewTemplate>& RewardTemplates::All() {
  // Created once on the first call; later calls return the same vector, so callers may keep the
  // reference.
  static const std::vector<ViewTemplate> entries = {
      {"Prefabs/UITaskView",
       [](engine::GameObject& p) -> engine::GameObject& { return UITaskView::Build(p); }},
      {"Prefabs/GainScore",
       [](engine::GameObject& p) -> engine::GameObject& { return GainScoreView::Build(p); }},
      {"Prefabs/UIReborn", [](engine::GameObject& p) -> engine::GameObject& { return UIReborn::Build(p); }},
  };
  return entries;
}
