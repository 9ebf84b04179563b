// Drawing only what changed must give the same pixels as drawing the whole
// frame: two headless engines build the same scene, one redrawing changes
// only, one drawing every frame whole, and after every change of a text, a
// colour, a size, a position or a parent's visibility their frames are
// compared pixel by pixel.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::GameObject;

// x and y give the box's centre, measured right and down from the parent's top-left corner; the
// engine's y grows upwards, hence the minus sign. The title at (150, 30) in the panel, whose
// corner is at (30, 50), is thus centred at (180, 80) on screen.
engine::GameObject& Box(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
  GameObject& o = parent.AddChild(name);
  auto& rt = o.Transform();
  rt.anchorMin = rt.anchorMax = {0, 1};
  rt.pivot = {0.5f, 0.5f};
  rt.sizeDelta = {w, h};
  rt.anchoredPosition = {x, -y};
  return o;
}

// A small screen with every kind of draw: an opaque backdrop, a rounded
// panel, texts at their own size and stretched by a parent's scale, a
// stretched picture, a rotated nine-slice bar over the texts, a clipped list.
struct Scene {
  // Owns the scene; the pointers below refer to objects inside it and must not be used once it is
  // gone.
  std::unique_ptr<engine::Engine> engine;
  GameObject* panel = nullptr;
  engine::Text* title = nullptr;
  engine::Image* badge = nullptr;
  GameObject* bar = nullptr;
  GameObject* letters = nullptr;
  engine::Text* clipped = nullptr;

  // Builds the same scene for both modes, so that only redrawChangesOnly differs between two
  // engines. Returns null when the engine cannot be created, and callers check for that before
  // running a frame.
  static std::unique_ptr<Scene> Make(bool redrawChangesOnly) {
    engine::EngineConfig config;
    config.headless = true;
    config.fixedStepSeconds = 1.0f / 60.0f;
    config.audio = false;
    config.width = 360;
    config.height = 480;
    config.redrawChangesOnly = redrawChangesOnly;
    config.resourcesDir = std::string(WS_SOURCE_DIR) + "/resources";
    std::string error;
    auto s = std::make_unique<Scene>();
    s->engine = engine::Engine::Create(config, error);
    if (!s->engine) {
      ADD_FAILURE() << error;
      return nullptr;
    }
    GameObject& root = s->engine->Root();
    Box(root, "Backdrop", 180, 240, 360, 480).AddComponent<engine::Image>().color = Color{0.95f, 0.95f, 0.9f, 1};
    s->panel = &Box(root, "Panel", 180, 200, 300, 300);
    auto& panelImage = s->panel->AddComponent<engine::Image>();
    panelImage.type = engine::Image::Type::RoundedRect;
    panelImage.cornerRadius = 18;
    // An alpha below 1 lets the backdrop show through. Such a panel cannot just be painted again
    // over its old pixels, since it would blend with itself; what lies below has to be redrawn
    // first.
    panelImage.color = Color{0.2f, 0.4f, 0.8f, 0.85f};
    s->title = &Box(*s->panel, "Title", 150, 30, 260, 40).AddComponent<engine::Text>();
    s->title->SetText("Animals");
    s->title->SetFontSize(28);
    s->badge = &Box(*s->panel, "Badge", 40, 260, 37, 29).AddComponent<engine::Image>();
    s->badge->SetSprite("Images/icon_coin");
    // Letters drawn through a parent scale: stretched pictures.
    s->letters = &Box(*s->panel, "Letters", 150, 150, 240, 160);
    s->letters->Transform().localScale = {1.37f, 1.37f};
    const char* word[] = {"c", "a", "t", "s"};
    for (int i = 0; i < 4; ++i) {
      // The names come out as Lc, La, Lt and Ls; a step of the first test finds its letter by such
      // a name.
      auto& t = Box(*s->letters, std::string("L") + word[i], 20.0f + 40.0f * i, 60, 36, 36).AddComponent<engine::Text>();
      t.SetText(word[i]);
      t.SetFontSize(26);
      t.color = Color{0.1f, 0.1f, 0.1f, 1};
    }
    s->bar = &Box(*s->panel, "Bar", 150, 150, 220, 34);
    auto& barImage = s->bar->AddComponent<engine::Image>();
    barImage.SetSprite("Images/highlight_bar");
    barImage.type = engine::Image::Type::Sliced;
    barImage.border = 12;
    barImage.color = Color{1, 0.6f, 0.1f, 0.6f};
    s->bar->Transform().rotation = 30;
    GameObject& list = Box(root, "List", 180, 420, 200, 40);
    list.AddComponent<engine::Mask>();
    list.AddComponent<engine::Image>().color = Color{1, 1, 1, 0.5f};
    // The row is 320 wide in a list of 200, so it sticks out by 60 on each side and relies on the
    // mask to be cut off.
    s->clipped = &Box(list, "Row", 100, 20, 320, 40).AddComponent<engine::Text>();
    s->clipped->SetText("a row wider than its list");
    s->clipped->color = Color{0.3f, 0.1f, 0.1f, 1};
    return s;
  }
};

std::vector<std::uint32_t> Pixels(engine::Engine& e) {
  std::vector<std::uint32_t> px;
  EXPECT_TRUE(e.Renderer().ReadPixels(px));
  return px;
}

// Counts the pixels that differ. Frames of different sizes give -1, which cannot be mistaken for
// the 0 of equal frames.
int Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

TEST(PartialRedrawTest, EveryChangeGivesTheSamePixelsAsAWholeFrame) {
  auto cached = Scene::Make(true);
  auto whole = Scene::Make(false);
  ASSERT_TRUE(cached && whole);
  for (int i = 0; i < 3; ++i) {
    cached->engine->RunFrame();
    whole->engine->RunFrame();
  }
  // Fatal, because the steps prove nothing about a change if the frames already differ before the
  // first one.
  ASSERT_EQ(Differences(Pixels(*cached->engine), Pixels(*whole->engine)), 0);

  struct Step {
    const char* what;
    std::function<void(Scene&)> change;
  };
  // The steps build on each other: each starts from the scene the previous one left behind, so
  // their order matters. Hiding the panel also hides the title, badge, letters and bar inside it,
  // and the next step has to bring them all back with their changed values.
  const std::vector<Step> steps = {
      {"nothing", [](Scene&) {}},
      {"a text", [](Scene& s) { s.title->SetText("Ocean"); }},
      {"a colour", [](Scene& s) { s.title->color = Color{0.9f, 0.2f, 0.2f, 1}; }},
      {"a font size", [](Scene& s) { s.title->SetFontSize(34); }},
      {"a letter under the bar",
       [](Scene& s) { s.letters->Find("La")->GetComponent<engine::Text>()->SetText("o"); }},
      {"the bar turns", [](Scene& s) { s.bar->Transform().rotation = -45; }},
      {"the bar lies flat and stretches", [](Scene& s) {
         // Turn and stretch land in one frame, so the redrawn area must cover both the slanted old
         // bar and the flat new one, now 260 long instead of 220.
         s.bar->Transform().rotation = 0;
         s.bar->Transform().sizeDelta = {260, 34};
       }},
      {"the picture moves", [](Scene& s) { s.badge->GetTransform().anchoredPosition = {250, -260}; }},
      {"the letters' scale", [](Scene& s) { s.letters->Transform().localScale = {1.1f, 1.1f}; }},
      {"a clipped text scrolls", [](Scene& s) { s.clipped->GetTransform().anchoredPosition = {60, -20}; }},
      {"the parent is hidden", [](Scene& s) { s.panel->SetActive(false); }},
      {"the parent shows again", [](Scene& s) { s.panel->SetActive(true); }},
      {"the panel fades", [](Scene& s) { s.panel->GetComponent<engine::Image>()->color.a = 0.4f; }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(*cached);
    step.change(*whole);
    cached->engine->RunFrame();
    whole->engine->RunFrame();
    EXPECT_EQ(Differences(Pixels(*cached->engine), Pixels(*whole->engine)), 0);
    // Equal pixels alone would also come from an engine that redraws everything. The first step
    // must therefore report an unchanged frame and the others a changed one, so a new step has to
    // alter the picture.
    EXPECT_EQ(cached->engine->Renderer().FrameChanged(), std::string(step.what) != "nothing");
  }
}

TEST(PartialRedrawTest, AFrameIsIdleOnlyWhenNothingOnScreenChanges) {
  auto s = Scene::Make(true);
  ASSERT_TRUE(s);
  for (int i = 0; i < 3; ++i) s->engine->RunFrame();
  EXPECT_TRUE(s->engine->LastFrameIdle());
  s->title->SetText("Space");
  s->engine->RunFrame();
  EXPECT_FALSE(s->engine->LastFrameIdle());
  // The new text was drawn in the frame before; this one has nothing new to show and must be idle
  // again.
  s->engine->RunFrame();
  EXPECT_TRUE(s->engine->LastFrameIdle());
  // A tween keeps the loop awake while it moves things, not after.
  engine::Tween::ScaleX(*s->panel, engine::TweenStyle::Linear, 1.0f, 1.2f, 30);
  s->engine->RunFrame();
  std::this_thread::sleep_for(std::chrono::milliseconds(10));  // tweens run on the system clock
  s->engine->RunFrame();
  EXPECT_FALSE(s->engine->LastFrameIdle());
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  // By now the tween has run out; the extra frames let its last move be drawn before an idle frame
  // is expected.
  for (int i = 0; i < 3; ++i) s->engine->RunFrame();
  EXPECT_TRUE(s->engine->LastFrameIdle());
}

}  // namespace
