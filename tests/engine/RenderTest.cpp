// Drawing through a renderer that records what it is asked to draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/IAudio.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace {

using engine::Rect;

// One recorded DrawGeometry call. The vertices are copied because the span handed to the renderer
// need not outlive the call.
struct Draw {
  Rect bounds;          // of the vertices, screen space
  engine::Color color;  // of the first vertex
  bool textured;
  Rect clip;  // current clip (empty width = none)
  std::vector<engine::Vertex> vertices;
};

class FakeTexture final : public engine::ITexture {
 public:
  FakeTexture(int w, int h) : m_w(w), m_h(h) {}
  int Width() const override { return m_w; }
  int Height() const override { return m_h; }

 private:
  int m_w, m_h;
};

// Keeps the draws of the latest frame, since BeginFrame empties the list. The clip stack and the
// text counters are not reset there, so a clip left pushed shows up after the frame and text
// renders add up across frames.
class RecordingRenderer final : public engine::IRenderer {
 public:
  void BeginFrame(engine::Color) override { draws.clear(); }
  void EndFrame() override {}
  void DrawGeometry(const engine::ITexture* texture, std::span<const engine::Vertex> v,
                    std::span<const int>) override {
    // Starts from an inverted box so that the first vertex replaces all four limits. The call must
    // bring at least one vertex, because the colour is read from the first.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& p : v) {
      x0 = std::min(x0, p.position.x);
      y0 = std::min(y0, p.position.y);
      x1 = std::max(x1, p.position.x);
      y1 = std::max(y1, p.position.y);
    }
    draws.push_back({{x0, y0, x1 - x0, y1 - y0},
                     v[0].color,
                     texture != nullptr,
                     clips.empty() ? Rect{} : clips.back(),
                     {v.begin(), v.end()}});
  }
  // Stores the intersection with the clip already in force, so the top of the stack is the
  // effective clip and a nested one can only shrink it. PopClip then restores the outer clip just
  // by dropping the top, and needs a matching push before it.
  void PushClip(const Rect& r) override { clips.push_back(clips.empty() ? r : clips.back().Intersect(r)); }
  void PopClip() override { clips.pop_back(); }
  // Gives 64x32 for any path, without reading the file. The sliced test relies on the height of
  // 32.
  std::shared_ptr<engine::ITexture> LoadTexture(const std::string&, int, int) override {
    return std::make_shared<FakeTexture>(64, 32);
  }
  // Counts real renders apart from measurements, which lets a test tell a cached text from one
  // drawn anew. The texture takes the measured size, cut down to whole pixels.
  std::shared_ptr<engine::ITexture> RenderText(const engine::TextRequest& r, std::string_view s) override {
    ++textRenders;
    lastTextSize = r.pixelSize;
    const auto size = MeasureText(r, s);
    return std::make_shared<FakeTexture>(static_cast<int>(size.x), static_cast<int>(size.y));
  }
  // Every character is half the font size wide; one line is the font size high.
  engine::Vector2 MeasureText(const engine::TextRequest& r, std::string_view s) override {
    // Ten characters at size 40 measure 200 by 40, which keeps the best-fit results easy to work
    // out by hand.
    return {0.5f * r.pixelSize * static_cast<float>(s.size()), static_cast<float>(r.pixelSize)};
  }
  bool SavePng(const std::string&) override { return false; }

  std::vector<Draw> draws;
  std::vector<Rect> clips;
  int textRenders = 0;
  int lastTextSize = 0;
};

// Reports success for any sound and plays nothing, so drawing tests need no audio device.
class SilentAudio final : public engine::IAudio {
 public:
  bool PlaySound(const std::string&) override { return true; }
  bool PlayMusic(const std::string&) override { return true; }
  void StopMusic() override {}
  void SetMuted(bool) override {}
  bool IsMuted() const override { return false; }
};

class RecordingPlatform final : public engine::IPlatform {
 public:
  void PollEvents(engine::IPlatformEvents&) override {}
  engine::IRenderer& Renderer() override { return renderer; }
  engine::IAudio& Audio() override { return audio; }
  RecordingRenderer renderer;
  SilentAudio audio;
};

// Runs a real engine on the recording platform. A test builds objects under the root, calls Frame
// and inspects what reached the renderer.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto platform = std::make_unique<RecordingPlatform>();
    // The raw pointer is taken before ownership moves into the engine. It must not be used once
    // TearDown has reset the engine.
    m_platform = platform.get();
    auto config = engine::EngineConfig::ForTests();
    config.resourcesDir = std::string(WS_SOURCE_DIR) + "/resources";  // pictures resolve; the fake loads them
    m_engine = engine::Engine::Create(config, std::move(platform));
  }
  void TearDown() override { m_engine.reset(); }
  // Places a box by its top-left corner, measured right and down from the parent's top-left
  // corner. Anchor and pivot both sit at the top left, and y is negated because layout offsets
  // point up: a child at (10, 20) gets the offset (10, -20).
  engine::GameObject& Box(engine::GameObject& parent, const std::string& name, float x, float y, float w,
                          float h) {
    auto& o = parent.AddChild(name);
    auto& rt = o.Transform();
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.pivot = {0, 1};
    rt.sizeDelta = {w, h};
    rt.anchoredPosition = {x, -y};
    return o;
  }
  // Returns the renderer's own list, not a copy. The next call refills the same list, so a
  // reference kept from an earlier frame shows the newer one, and references to single entries do
  // not survive.
  std::vector<Draw>& Frame() {
    m_engine->RunFrame();
    return m_platform->renderer.draws;
  }
  RecordingPlatform* m_platform = nullptr;
  std::unique_ptr<engine::Engine> m_engine;
};

TEST_F(RenderTest, TreeOrderOpacityAndSkippedObjects) {
  auto& root = m_engine->Root();
  auto& panel = Box(root, "Panel", 0, 0, 400, 400);
  panel.AddComponent<engine::Image>().color = {1, 0, 0, 1};
  // The group's alpha applies to the panel's own image as well as to the child below it: 1 * 0.5
  // for the panel, 0.5 * 0.5 = 0.25 for the child.
  panel.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  auto& child = Box(panel, "Child", 10, 20, 100, 50);
  auto& childImage = child.AddComponent<engine::Image>();
  childImage.color = {0, 1, 0, 0.5f};
  auto& hidden = Box(root, "Hidden", 0, 0, 10, 10);
  hidden.AddComponent<engine::Image>();
  hidden.SetActive(false);
  auto& faded = Box(root, "Faded", 0, 0, 10, 10);
  faded.AddComponent<engine::Image>();
  faded.AddComponent<engine::CanvasGroup>().alpha = 0.0f;

  auto& draws = Frame();
  ASSERT_EQ(draws.size(), 2u);              // the inactive and the transparent object are not drawn
  EXPECT_FLOAT_EQ(draws[0].color.a, 0.5f);  // panel: group alpha
  EXPECT_EQ(draws[1].bounds, (Rect{10, 20, 100, 50}));  // child after its parent, in screen space
  EXPECT_FLOAT_EQ(draws[1].color.a, 0.25f);             // its own alpha times the group's
  childImage.tint = {0.5f, 0.5f, 0.5f, 1};              // press feedback multiplies in
  // The green channel is 1 * 0.5; a tint alpha of 1 leaves the opacity as it was.
  EXPECT_FLOAT_EQ(Frame()[1].color.g, 0.5f);
}

TEST_F(RenderTest, MaskClipsItsChildrenOnly) {
  auto& root = m_engine->Root();
  auto& view = Box(root, "View", 100, 100, 200, 200);
  view.AddComponent<engine::Mask>();
  // Spans 250 to 350 on screen, past the mask's right edge at 300. The recorder stores the clip
  // next to the vertices and does not cut them, so the test looks at the clip rectangle.
  Box(view, "Inside", 150, 0, 100, 100).AddComponent<engine::Image>();
  // Comes after the masked object in tree order, so it would still carry the clip if the pop were
  // missing.
  Box(root, "After", 0, 0, 10, 10).AddComponent<engine::Image>();
  auto& draws = Frame();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].clip, (Rect{100, 100, 200, 200}));
  EXPECT_EQ(draws[1].clip.width, 0.0f);  // popped after the children
  EXPECT_TRUE(m_platform->renderer.clips.empty());
}

TEST_F(RenderTest, FilledImagesDrawTheirShare) {
  struct Case {
    engine::Image::FillMethod method;
    int origin;
    float amount;
    Rect bounds;
  };
  using M = engine::Image::FillMethod;
  // The bar is 200x100, so a quarter horizontally is 50 wide. Origin 0 starts at the left; origin
  // 1 ends at the right edge, hence x = 200 - 50 = 150.
  const Case cases[] = {
      {M::Horizontal, 0, 0.25f, {0, 0, 50, 100}},
      {M::Horizontal, 1, 0.25f, {150, 0, 50, 100}},
      {M::Vertical, 0, 0.5f, {0, 50, 200, 50}},  // from the bottom
      {M::Vertical, 1, 0.5f, {0, 0, 200, 50}},   // from the top
  };
  auto& o = Box(m_engine->Root(), "Bar", 0, 0, 200, 100);
  auto& image = o.AddComponent<engine::Image>();
  image.type = engine::Image::Type::Filled;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    auto& draws = Frame();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].bounds, c.bounds);
  }
  // An empty fill must issue no draw call at all, rather than one with zero width.
  image.fillAmount = 0;
  EXPECT_TRUE(Frame().empty());
  // The fill amount is still 0 here, yet the whole rectangle is expected: the amount has no effect
  // on this type.
  image.type = engine::Image::Type::RoundedRect;
  image.cornerRadius = 500;  // larger than the rectangle: clamped to a pill
  auto& draws = Frame();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].bounds, (Rect{0, 0, 200, 100}));
  EXPECT_FALSE(draws[0].textured);
}

TEST_F(RenderTest, SlicedPiecesMeetOnWholePixelsWithoutEmptyPieces) {
  // A capsule: the border is half the picture's height (16 of the fake
  // texture's 32), so the middle row has no height. At a
  // fractional position the pieces must still share whole-pixel edges: a
  // renderer that fills them as pixel rectangles would otherwise draw seams.
  auto& o = Box(m_engine->Root(), "Bar", 10.4f, 20.3f, 200.5f, 32);
  auto& image = o.AddComponent<engine::Image>();
  image.SetSprite("Images/highlight_bar");
  image.type = engine::Image::Type::Sliced;
  image.border = 16;
  auto& draws = Frame();
  ASSERT_EQ(draws.size(), 1u);
  const auto& v = draws[0].vertices;
  // Four vertices make one piece, and 3 columns by 2 rows give 6 pieces.
  ASSERT_EQ(v.size(), 6u * 4u) << "three columns of two rows: the empty middle row is left out";
  for (std::size_t q = 0; q < v.size(); q += 4) {
    SCOPED_TRACE(q / 4);
    for (std::size_t k = q; k < q + 4; ++k) {
      EXPECT_EQ(v[k].position.x, std::round(v[k].position.x));
      EXPECT_EQ(v[k].position.y, std::round(v[k].position.y));
    }
    // Vertices 0 and 2 of a piece are opposite corners, so differing on both axes proves that it
    // has an area.
    EXPECT_NE(v[q].position.x, v[q + 2].position.x);
    EXPECT_NE(v[q].position.y, v[q + 2].position.y);
  }
  EXPECT_NEAR(draws[0].bounds.x, 10.4f, 0.5f);
  // Rounding moves each outer edge by up to half a pixel, so the width may be off by up to one.
  // Here 10.4 and 210.9 round to 10 and 211, a width of 201.
  EXPECT_NEAR(draws[0].bounds.width, 200.5f, 1.0f);
}

TEST_F(RenderTest, TextIsRenderedOnceUntilItChangesAndBestFitPicksTheLargestSize) {
  auto& o = Box(m_engine->Root(), "Label", 0, 0, 200, 40);
  auto& text = o.AddComponent<engine::Text>();
  text.SetText("abcdefghij");  // 10 characters: 5 * size wide
  text.SetAlignment(engine::TextAnchor::UpperLeft);
  Frame();
  // A second frame with nothing changed must reuse the texture, so the counter stays at 1.
  Frame();
  EXPECT_EQ(m_platform->renderer.textRenders, 1);
  text.SetBestFit(true, 10, 60);  // width allows 40, height allows 40
  Frame();
  EXPECT_EQ(text.RenderedFontSize(), 40);
  // Changing the rectangle alone has to trigger a new fit, although the text object itself is not
  // touched: 5 * 20 = 100 fills the new width.
  o.Transform().sizeDelta = {100, 40};  // now the width allows 20
  auto& draws = Frame();
  EXPECT_EQ(text.RenderedFontSize(), 20);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].bounds, (Rect{0, 0, 100, 20}));  // upper-left in its rectangle
  // One render for the first text and one each for sizes 40 and 20. The search for the best size
  // must therefore measure only, since trying sizes through RenderText would raise the count.
  EXPECT_EQ(m_platform->renderer.textRenders, 3);
}

}  // namespace
