// A view laid out in code, written as a template, loads back into the same
// tree: what turning a code-built view into its template relies on.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/TestEngine.h"
#include "ui/UIMessageTip.h"
#include "ui/ViewContoller.h"
#include "ui/kit/TemplateWriter.h"

namespace {

TEST(TemplateWriterTest, AWrittenTreeLoadsBackTheSame) {
  auto engine = testing_ui::MakeEngine();
  ASSERT_NE(engine, nullptr);
  // The template holds a component only as a type name, so the view's own class has to be known by
  // that name before the tree is loaded.
  ViewContoller::RegisterTemplateComponents();
  engine::GameObject top("Tip");
  top.Transform().StretchToParent();
  top.AddComponent<UIMessageTip>();
  engine::GameObject& panel = top.AddChild("Panel");
  panel.Transform().SetSize({620, 480});
  panel.Transform().anchoredPosition = {0, 40};
  auto& face = panel.AddComponent<engine::Image>();
  face.type = engine::Image::Type::RoundedRect;
  face.cornerRadius = 28;
  face.color = engine::Color{1, 0.5f, 0, 1};
  engine::GameObject& ok = panel.AddChild("Ok");
  ok.AddComponent<engine::Image>().SetSprite("Images/button_round");
  ok.AddComponent<engine::Button>();
  engine::GameObject& label = ok.AddChild("Label");
  label.AddComponent<engine::Text>().SetText("OK");
  // Switched off by hand, so the ActiveSelf check at the end fails if the flag gets lost on the
  // way.
  label.SetActive(false);

  const nlohmann::ordered_json written = TemplateWriter::Write(top);
  EXPECT_EQ(written["components"][0]["type"], "UIMessageTip") << "the view's own component, by its name";
  // Going through text into a plain json, which sorts its keys, shows that the loader does not
  // lean on the writer's key order.
  std::unique_ptr<engine::GameObject> loaded =
      engine->Templates().Build(nlohmann::json::parse(written.dump()), "written");
  ASSERT_NE(loaded, nullptr);
  // An ordered json compares key order as well. Something the writer itself leaves out would be
  // missing on both sides and pass, so the label and the view component are also checked on the
  // tree.
  EXPECT_EQ(TemplateWriter::Write(*loaded), written);
  ASSERT_NE(loaded->Find("Panel/Ok/Label"), nullptr);
  EXPECT_FALSE(loaded->Find("Panel/Ok/Label")->ActiveSelf());
  EXPECT_NE(loaded->GetComponent<UIMessageTip>(), nullptr);
}

}  // namespace
