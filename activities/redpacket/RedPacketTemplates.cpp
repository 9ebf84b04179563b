#include "activities/redpacket/RedPacketTemplates.h"

#include "activities/redpacket/RandRedpackView.h"
#include "activities/redpacket/UILevelUpRedView.h"
#include "activities/redpacket/UIOneYuanRedpack.h"
#include "activities/redpacket/UIRedGuide.h"
#include "activities/rewards/GainScoreView.h"
#include "activities/rewards/TemplateWriter.h"
#include "activities/rewards/UIReborn.h"
#include "activities/rewards/UITaskView.h"
#include "engine/scene/GameObject.h"

const std::vector<RedPacketTemplates::Entry>& RedPacketTemplates::All() {
  static const std::vector<Entry> entries = {
      {"Prefabs/UITaskView",
       [](engine::GameObject& p) -> engine::GameObject& { return UITaskView::Build(p); }},
      {"Prefabs/UIRedRule", [](engine::GameObject& p) -> engine::GameObject& { return UIRedRule::Build(p); }},
      {"Prefabs/UIRedGuide",
       [](engine::GameObject& p) -> engine::GameObject& { return UIRedGuide::Build(p); }},
      {"Prefabs/UILevelUpRedView",
       [](engine::GameObject& p) -> engine::GameObject& { return UILevelUpRedView::Build(p); }},
      {"Prefabs/OneYuanRedpack",
       [](engine::GameObject& p) -> engine::GameObject& { return UIOneYuanRedpack::Build(p); }},
      {"Prefabs/RandRedpackView",
       [](engine::GameObject& p) -> engine::GameObject& { return RandRedpackView::Build(p); }},
      {"Prefabs/GainScore",
       [](engine::GameObject& p) -> engine::GameObject& { return GainScoreView::Build(p); }},
      {"Prefabs/UIReborn", [](engine::GameObject& p) -> engine::GameObject& { return UIReborn::Build(p); }},
  };
  return entries;
}

nlohmann::ordered_json RedPacketTemplates::Generate(const Entry& entry) {
  engine::GameObject parent("Parent");
  parent.Transform().SetSize({720, 1280});
  return TemplateWriter::Write(entry.build(parent));
}
