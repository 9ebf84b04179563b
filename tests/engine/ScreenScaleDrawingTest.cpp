// Headless drawing of the two things a drag redraws most: turned pictures
// (the selection bar) and texts under a scaled parent (the letters).

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::GameObject;

std::unique_ptr<engine::Engine> Headless(int width, int height) {
  engine::EngineConfig config;
  config.headless = true;
  config.fixedStepSeconds = 1.0f / 60.0f;
  config.audio = false;
  config.width = width;
  config.height = height;
  config.resourcesDir = std::string(WS_SOURCE_DIR) + "/resources";
  std::string error;
  auto engine = engine::Engine::Create(config, error);
  if (!engine) ADD_FAILURE() << error;
  return engine;
}

GameObject& Box(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
  GameObject& o = parent.AddChild(name);
  auto& rt = o.Transform();
  rt.anchorMin = rt.anchorMax = {0, 1};
  rt.pivot = {0.5f, 0.5f};
  rt.sizeDelta = {w, h};
  rt.anchoredPosition = {x, -y};
  return o;
}

std::vector<std::uint32_t> Pixels(engine::Engine& engine) {
  std::vector<std::uint32_t> argb;
  EXPECT_TRUE(engine.Renderer().ReadPixels(argb));
  return argb;
}

// A translucent picture of one colour, turned: every pixel it covers is
// blended exactly once (no seam where its two triangles meet, none where
// pieces of a bar meet), and it covers about its own area.
TEST(ScreenScaleDrawingTest, TurnedPicturesPaintEachPixelOnce) {
  struct Case {
    float rotation;
    float width, height;
    float x = 128.3f, y = 127.6f;
  };
  // A square at 45 degrees centred on a pixel's centre: the edge its two
  // triangles share runs through a row of pixel centres.
  const Case cases[] = {{30, 120, 40},  {-45, 160, 36},          {90, 100, 30},
                        {12.5f, 70, 70}, {-135, 151.5f, 33.25f}, {45, 64, 64, 128.5f, 127.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    auto engine = Headless(256, 256);
    ASSERT_TRUE(engine);
    Box(engine->Root(), "Backdrop", 128, 128, 256, 256).AddComponent<engine::Image>().color = Color{1, 1, 1, 1};
    const std::vector<std::uint8_t> white(8 * 8 * 4, 255);
    auto& picture = Box(engine->Root(), "Picture", c.x, c.y, c.width, c.height);
    auto& image = picture.AddComponent<engine::Image>();
    image.SetTexture(engine->CreateTexture(8, 8, white.data()));
    image.color = Color{0.2f, 0.4f, 0.8f, 0.5f};
    picture.Transform().rotation = c.rotation;
    engine->RunFrame();
    std::map<std::uint32_t, int> colours;
    for (std::uint32_t p : Pixels(*engine)) ++colours[p];
    ASSERT_EQ(colours.size(), 2u) << "a pixel was painted twice or partly";
    const std::uint32_t backdrop = Pixels(*engine)[0];
    int covered = 0;
    for (const auto& [colour, count] : colours)
      if (colour != backdrop) covered = count;
    const float area = c.width * c.height;
    const float perimeter = 2 * (c.width + c.height);
    EXPECT_NEAR(static_cast<float>(covered), area, perimeter * 0.75f);
  }
}

// A text under a parent scaled to half size is drawn from a picture made at
// half the font size, pixel for pixel the same as the smaller text at full
// scale; after the scale moves and holds still it is drawn anew at that size.
TEST(ScreenScaleDrawingTest, TextUnderAScaledParentIsDrawnAtItsScreenSize) {
  auto scaled = Headless(200, 120);
  auto plain = Headless(200, 120);
  ASSERT_TRUE(scaled && plain);
  auto make = [](engine::Engine& engine, float scale, int size) {
    Box(engine.Root(), "Backdrop", 100, 60, 200, 120).AddComponent<engine::Image>().color = Color{1, 1, 1, 1};
    GameObject& parent = Box(engine.Root(), "Parent", 100, 60, 200, 120);
    parent.Transform().localScale = {scale, scale};
    auto& text = Box(parent, "Label", 100, 60, 200 / scale, 120 / scale).AddComponent<engine::Text>();
    text.SetText("Found 9/12");
    text.SetFontSize(size);
    text.color = Color{0.1f, 0.1f, 0.2f, 1};
    return &parent;
  };
  GameObject* parent = make(*scaled, 0.5f, 48);
  make(*plain, 1.0f, 24);
  scaled->RunFrame();
  plain->RunFrame();
  EXPECT_EQ(Pixels(*scaled), Pixels(*plain));

  // The scale moves to 0.75: the first frame stretches the half-size
  // picture, the next ones draw it anew at 36 pixels, as a 36-pixel text would.
  parent->Transform().localScale = {0.75f, 0.75f};
  scaled->RunFrame();
  scaled->RunFrame();
  auto reference = Headless(200, 120);
  ASSERT_TRUE(reference);
  make(*reference, 1.0f, 36);
  reference->RunFrame();
  EXPECT_EQ(Pixels(*scaled), Pixels(*reference));
}

// A picture of four coloured quarters drawn upright, as it is and mirrored
// either way (a bar from right to left is one turned half round): each
// quarter lands where the mirror puts it.
TEST(ScreenScaleDrawingTest, MirroredPicturesLandTheRightWayRound) {
  const std::uint32_t red = 0xffff0000u, blue = 0xff0000ffu, green = 0xff00ff00u, black = 0xff000000u;
  // Rows top down, RGBA bytes: red, blue / green, black.
  const std::vector<std::uint8_t> quarters = {255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255, 0, 0, 0, 255};
  struct Case {
    float scaleX, scaleY, rotation;
    std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
  };
  const Case cases[] = {
      {1, 1, 0, red, blue, green, black},    {-1, 1, 0, blue, red, black, green},
      {1, -1, 0, green, black, red, blue},   {-1, -1, 0, black, green, blue, red},
      {1, 1, 180, black, green, blue, red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scaleX << " x " << c.scaleY << ", turned " << c.rotation);
    auto engine = Headless(200, 100);
    ASSERT_TRUE(engine);
    auto& picture = Box(engine->Root(), "Picture", 100, 50, 160, 80);
    auto& image = picture.AddComponent<engine::Image>();
    image.SetTexture(engine->CreateTexture(2, 2, quarters.data()));
    image.color = Color{1, 1, 1, 1};
    picture.Transform().localScale = {c.scaleX, c.scaleY};
    picture.Transform().rotation = c.rotation;
    engine->RunFrame();
    const std::vector<std::uint32_t> pixels = Pixels(*engine);
    auto at = [&pixels](int x, int y) { return pixels[static_cast<std::size_t>(y) * 200 + x]; };
    EXPECT_EQ(at(60, 30), c.topLeft);
    EXPECT_EQ(at(140, 30), c.topRight);
    EXPECT_EQ(at(60, 70), c.bottomLeft);
    EXPECT_EQ(at(140, 70), c.bottomRight);
  }
}

}  // namespace
