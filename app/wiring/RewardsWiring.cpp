/*
 * Registers the reward views, hands the ad facade to RewardAds, and gives the red-packet panel its
 * links to the points hub. Last, it creates the hub's manager as a component on a new object under
 * the scene root. The links ask for the manager at each call, so they can be set before it exists.
 */
#include "app/wiring/RewardsWiring.h"

#include "activities/redpacket/ButtonRedPacket.h"
#include "activities/rewards/RewardViews.h"
#include "activities/rewards/ScoreCenterManager.h"
#include "activities/rewards/ScoreVideoButton.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "ui/kit/RewardAds.h"

RewardsWiring::RewardsWiring(const AppServices& services) {
  RewardViews::Register();
  m_hooks.Set(&RewardAds::Set, services.ads);
  m_hooks.Set(&ButtonRedPacket::SetPointsLinks,
              ButtonRedPacket::PointsLinks{[](engine::GameObject& badge) { ScoreVideoButton::Attach(badge); },
                                           [] {
                                             if (ScoreCenterManager* hub = ScoreCenterManager::Instance())
                                               hub->OpenMainView();
                                           },
                                           [] {
                                             ScoreCenterManager* hub = ScoreCenterManager::Instance();
                                             // The third link answers true only once the manager
                                             // exists and its _TransformMain is set.
                                             return hub != nullptr && hub->_TransformMain != nullptr;
                                           }});
  services.engine.Root().AddChild("ScoreCenterManager").AddComponent<ScoreCenterManager>();
}

RewardsWiring::~RewardsWiring() {
  m_hooks.RestoreAll();
}
