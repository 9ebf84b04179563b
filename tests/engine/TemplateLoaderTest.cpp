/*
 * Builds object trees from JSON templates and checks the result: names, rects, components, field
 * values and references between objects. Most tests write small templates into a temporary folder
 * and load them through the fixture's own loader, while the button test uses the engine's loader
 * and its shipped resources. A loaded tree is detached until it is handed to a parent, and a
 * component's fields have to be filled before its Awake. Broken structure refuses the whole
 * template; a bad component or field is only skipped with a warning.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/templates/TemplateFields.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

namespace fs = std::filesystem;
using enginetest::EngineFixture;

// A script component of another library, with fields of every kind.
class Sample : public engine::Behaviour {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string title;
  engine::Color tint;
  engine::Vector2 offset;
  engine::GameObject* target = nullptr;
  engine::GameObject* fromTop = nullptr;
  engine::Text* label = nullptr;
  bool targetSeenInAwake = false;
  // The defaults passed here differ from the members' initial values where it matters: a count of
  // -1 shows that this method ran and fell back, while 0 would mean it was not called.
  void ReadFields(const engine::TemplateFields& f) override {
    count = f.Int("count", -1);
    speed = f.Float("speed", -1);
    flag = f.Bool("flag", false);
    title = f.String("title", "none");
    tint = f.ColorValue("tint", engine::Color::Black());
    offset = f.Vec2("offset", {-1, -1});
    target = f.Object("target");
    fromTop = f.Object("fromTop");
    label = f.ComponentRef<engine::Text>("label");
  }
  // Records the order of calls: true only if ReadFields had already resolved the reference.
  void Awake() override { targetSeenInAwake = target != nullptr; }
};

class TemplateLoaderTest : public EngineFixture {
 protected:
  // The type has to be registered before a template naming "Sample" is loaded. The process id in
  // the folder's name keeps test processes running at the same time out of each other's files.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::TemplateRegistry::Register<Sample>("Sample");
    m_dir = fs::temp_directory_path() / ("ws-templates-" + std::to_string(::getpid()));
    fs::create_directories(m_dir / "Prefabs");
    m_resources = std::make_unique<engine::Resources>(m_dir.string());
    m_loader = std::make_unique<engine::TemplateLoader>(*m_resources);
  }
  // The engine is taken down before the folder goes. The folder is removed after each test, so
  // templates written by one are not there for the next.
  void TearDown() override {
    EngineFixture::TearDown();
    fs::remove_all(m_dir);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a load
  // reads it. Only the Prefabs folder exists; a path into another one would need it created first.
  void Write(const std::string& path, const std::string& text) { std::ofstream(m_dir / path) << text; }
  fs::path m_dir;
  std::unique_ptr<engine::Resources> m_resources;
  // Declared after m_resources, which it is built from, so it is destroyed first.
  std::unique_ptr<engine::TemplateLoader> m_loader;
};

TEST_F(TemplateLoaderTest, ShippedButtonTemplateClickChangesTheText) {
  engine::GameObject* view = E().Templates().Instantiate("Prefabs/Test/ButtonTest", Root());
  ASSERT_NE(view, nullptr);
  Frames(1);
  engine::GameObject* button = view->Find("Button");
  engine::GameObject* status = view->Find("Status");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(view->Find("Button/Label")->GetComponent<engine::Text>()->GetText(), "Click me");
  auto* text = status->GetComponent<engine::Text>();
  EXPECT_EQ(text->GetText(), "Not clicked");
  const engine::Rect r = button->Transform().ScreenRect();
  EXPECT_NEAR(r.Center().x, 360, 1e-3);
  EXPECT_NEAR(r.width, 340, 1e-3);
  // Clicking the label inside the button reaches the button.
  E().Input().InjectClick(r.Center().x, r.Center().y);
  EXPECT_EQ(text->GetText(), "Clicked 1");
  E().Input().InjectClick(r.Center().x, r.Center().y);
  EXPECT_EQ(text->GetText(), "Clicked 2");
  E().Input().InjectClick(20, 20);  // the background
  EXPECT_EQ(text->GetText(), "Clicked 2");
}

TEST_F(TemplateLoaderTest, FieldsAndReferencesResolveBeforeAwake) {
  Write("Prefabs/Item.json", R"({"name": "Item", "components": [{"type": "Text", "text": "item"}]})");
  // Holder comes before Entry, so its references point forward to objects that are created later;
  // they can only be resolved once the whole tree stands. "../Entry/Item" starts from Holder,
  // "/Entry" from the top of the template. The name Item comes from the nested template itself.
  Write("Prefabs/Screen.json", R"({
    "name": "Screen",
    "rect": {"anchor": [0, 1], "pivot": [0, 1], "position": [10, -20], "size": [300, 200]},
    "children": [
      {"name": "Holder", "components": [{"type": "Sample", "count": 3, "speed": 1.5, "flag": true,
          "title": "T", "tint": "#FF000080", "offset": [4, 5],
          "target": "../Entry/Item", "fromTop": "/Entry", "label": "../Entry/Item"}]},
      {"name": "Entry", "children": [{"template": "Prefabs/Item", "active": false}]}
    ]
  })");
  engine::GameObject* screen = nullptr;
  {
    auto tree = m_loader->Load("Prefabs/Screen");
    ASSERT_TRUE(tree);
    // The move gives the tree to the root; the plain pointer stays usable because the scene now
    // owns the object.
    screen = &Root().AddChild(std::move(tree));
  }
  auto* s = screen->Find("Holder")->GetComponent<Sample>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->count, 3);
  EXPECT_FLOAT_EQ(s->speed, 1.5f);
  EXPECT_TRUE(s->flag);
  EXPECT_EQ(s->title, "T");
  // The last two hex digits are the alpha: 80 is 128 of 255.
  EXPECT_NEAR(s->tint.a, 128 / 255.0f, 1e-4);
  EXPECT_EQ(s->offset, (engine::Vector2{4, 5}));
  EXPECT_EQ(s->target, screen->Find("Entry/Item"));
  EXPECT_EQ(s->fromTop, screen->Find("Entry"));
  ASSERT_NE(s->label, nullptr);
  EXPECT_EQ(s->label->GetText(), "item");
  EXPECT_TRUE(s->targetSeenInAwake);
  EXPECT_FALSE(screen->Find("Entry/Item")->ActiveSelf());  // the override on the nested template
  // Anchor and pivot are both the top left corner and y points up in a template, so position -20
  // becomes 20 down on the screen.
  EXPECT_EQ(screen->Transform().ScreenRect(), (engine::Rect{10, 20, 300, 200}));
}

TEST_F(TemplateLoaderTest, BadTemplatesAreRefusedWithAReasonAndAddNothing) {
  struct Case {
    const char* name;
    // Text to load, and below it a fragment the log must contain.
    const char* text;
    const char* logged;
  };
  // Following this template would never end by itself, so the loader has to stop at some depth and
  // report it.
  Write("Prefabs/Self.json", R"({"name": "Self", "children": [{"template": "Prefabs/Self"}]})");
  const Case cases[] = {
      {"not JSON", "{\"name\": ", "not valid JSON"},
      {"not an object", "[1, 2]", "must be a JSON object"},
      {"children not a list", R"({"children": {"a": 1}})", "must be a list"},
      {"bad rect", R"({"rect": {"size": [1]}})", "rect.size"},
      {"missing nested template", R"({"children": [{"template": "Prefabs/Nope"}]})", "Prefabs/Nope"},
      {"template including itself", R"({"template": "Prefabs/Self"})", "nested too deeply"},
      {"path out of the root", R"({"template": "../outside"})", "could not be loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case, so a message logged by an earlier one cannot satisfy this
    // one.
    wslog::Capture capture;
    EXPECT_EQ(m_loader->LoadFromText(c.text, c.name), nullptr);
    EXPECT_TRUE(capture.Contains(c.logged));
  }
  wslog::Capture capture;
  EXPECT_EQ(E().Templates().Instantiate("Prefabs/DoesNotExist", Root()), nullptr);
  // A failed load must not leave a half-built object under the parent.
  EXPECT_EQ(Root().ChildCount(), 0u);
  EXPECT_TRUE(capture.Contains("Prefabs/DoesNotExist"));
}

TEST_F(TemplateLoaderTest, UnknownComponentsAndWrongFieldTypesAreSkippedWithAWarning) {
  wslog::Capture capture;
  auto tree = m_loader->LoadFromText(R"({"name": "X", "components": [
      {"type": "NoSuchThing"}, {"type": "Sample", "count": "seven", "tint": "blue", "target": "Missing"},
      {"type": "Image", "imageType": "Sparkly"}]})",
                                     "lenient");
  ASSERT_TRUE(tree);
  auto* s = tree->GetComponent<Sample>();
  ASSERT_NE(s, nullptr);
  // "seven" is not a number, so the default given in ReadFields is used.
  EXPECT_EQ(s->count, -1);
  EXPECT_EQ(s->tint, engine::Color::Black());
  EXPECT_EQ(s->target, nullptr);
  EXPECT_NE(tree->GetComponent<engine::Image>(), nullptr);
  // Field warnings name the object and the field, as in X.count, so an author can find the spot in
  // the template.
  for (const char* fragment : {"NoSuchThing", "X.count", "X.tint", "Missing", "X.imageType"}) {
    SCOPED_TRACE(fragment);
    EXPECT_TRUE(capture.Contains(fragment));
  }
}

}  // namespace
