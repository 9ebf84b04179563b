/*
 * Supplies the table that pairs each red-packet template path with the Build function of its view.
 * The template writer in RedPacketPrefabs walks this table, so a view without an entry here gets
 * no template from it.
 */
#include "activities/redpacket/RedPacketTemplates.h"

#include "activities/redpacket/RandRedpackView.h"
#include "activities/redpacket/UILevelUpRedView.h"
#include "activities/redpacket/UIOneYuanRedpack.h"
#include "activities/redpacket/UIRedGuide.h"
#include "engine/scene/GameObject.h"

const std::vector<ViewTemplate>& RedPacketTemplates::All() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The lambdas spell out their return type because a deduced one would drop the reference.
  static const std::vector<ViewTemplate> entries = {
      {"Prefabs/UIRedRule", [](engine::GameObject& p) -> engine::GameObject& { return UIRedRule::Build(p); }},
      {"Prefabs/UIRedGuide",
       [](engine::GameObject& p) -> engine::GameObject& { return UIRedGuide::Build(p); }},
      {"Prefabs/UILevelUpRedView",
       [](engine::GameObject& p) -> engine::GameObject& { return UILevelUpRedView::Build(p); }},
      {"Prefabs/OneYuanRedpack",
       [](engine::GameObject& p) -> engine::GameObject& { return UIOneYuanRedpack::Build(p); }},
      {"Prefabs/RandRedpackView",
       [](engine::GameObject& p) -> engine::GameObject& { return RandRedpackView::Build(p); }},
  };
  return entries;
}
