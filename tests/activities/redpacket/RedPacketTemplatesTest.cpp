// The shipped templates of the red-packet and reward views match their
// builders and bind every field of their view when the view controller
// loads them.

#include <gtest/gtest.h>

#include <fstream>

#include "activities/redpacket/RedPacketTemplates.h"
#include "activities/rewards/RewardTemplates.h"
#include "engine/Engine.h"
#include "engine/templates/TemplateLoader.h"
#include "tests/activities/rewards/RewardTestKit.h"
#include "ui/UIBaseView.h"
#include "ui/kit/TemplateWriter.h"

namespace {

using TemplatesTest = rewardtest::CashViewTest;

TEST_F(TemplatesTest, ShippedTemplatesAreTheBuildersLayoutAndBindEveryField) {
  struct Tool {
    const char* name;
    const std::vector<ViewTemplate>& templates;
  };
  const Tool tools[] = {{"redpacket_prefabs", RedPacketTemplates::All()},
                        {"rewards_prefabs", RewardTemplates::All()}};
  for (const Tool& tool : tools) {
    for (const ViewTemplate& entry : tool.templates) {
      SCOPED_TRACE(entry.path);
      std::ifstream in(std::string(WS_SOURCE_DIR) + "/resources/" + entry.path + ".json");
      ASSERT_TRUE(in) << "run " << tool.name << " to write the templates";
      // Parsing with exceptions off turns malformed JSON into a discarded value, which fails the
      // comparison instead of ending the test with an exception. The ordered type keeps keys in
      // file order, so a different key order counts as a difference too.
      const auto shipped = nlohmann::ordered_json::parse(in, nullptr, false);
      EXPECT_EQ(shipped, entry.Generate()) << "the template is older than its builder";

      engine::GameObject* object = engine->Templates().Instantiate(entry.path, engine->Root());
      ASSERT_NE(object, nullptr);
      // Casts sideways from the base view to the template interface. The result is null both when
      // the object has no view and when its view does not implement the interface, so one
      // assertion covers both.
      const auto* view = dynamic_cast<const ITemplateComponent*>(object->GetComponent<UIBaseView>());
      ASSERT_NE(view, nullptr);
      for (const auto& [field, target] : view->TemplateRefs()) EXPECT_NE(target, nullptr) << field;
      // Destroyed before the next template is loaded, so instances do not pile up under the root.
      object->Destroy();
    }
  }
}

}  // namespace
