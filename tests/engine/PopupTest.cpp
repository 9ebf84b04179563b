/*
 * Checks how a popup shows and hides: the container's scale and the group's alpha move together
 * between 0 and 1, while input is cut off as soon as hiding starts. SetUp makes one popup, which
 * tests drive through Show, Hide or SetDisplay and then through frames, and ExpectState compares
 * all of these values at once. The last two tests build popups of their own, from a template and
 * under a landscape screen.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/tween/Popup.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

// 50 ms per frame.
class PopupTest : public enginetest::EngineFixture {
 protected:
  // Set in the constructor, which googletest runs before SetUp, so the base SetUp already finds
  // this step.
  PopupTest() { m_step = 0.05f; }
  void SetUp() override {
    EngineFixture::SetUp();
    auto& o = Box(Root(), "Popup", 360, 640, 500, 400);
    o.AddComponent<engine::Image>();
    m_popup = &o.AddComponent<engine::Popup>();
    // No group was added and no container assigned here: the popup provides both itself, and the
    // helpers below rely on it.
    m_group = o.GetComponent<engine::CanvasGroup>();
  }
  float Scale() const { return m_popup->uiContainer->Transform().localScale.x; }
  float ScaleY() const { return m_popup->uiContainer->Transform().localScale.y; }
  void ExpectState(float t, bool input) {
    EXPECT_NEAR(Scale(), t, 1e-3);
    EXPECT_NEAR(ScaleY(), t, 1e-3);
    EXPECT_NEAR(m_group->alpha, t, 1e-3);
    EXPECT_EQ(m_group->interactable, input);
    EXPECT_EQ(m_group->blocksRaycasts, input);
  }
  engine::Popup* m_popup = nullptr;
  engine::CanvasGroup* m_group = nullptr;
};

TEST_F(PopupTest, HidesItselfWhenCreated) {
  ASSERT_NE(m_group, nullptr);
  EXPECT_FALSE(m_popup->IsDisplayed);
  EXPECT_EQ(m_popup->animationDuration, 300);
  ExpectState(0, false);
  EXPECT_EQ(E().Input().Raycast(360, 640), nullptr);  // a hidden popup takes no input
}

TEST_F(PopupTest, ShowAndHideAtOnceOrAnimatedWithEaseOut) {
  m_popup->Show(false);
  ExpectState(1, true);
  m_popup->Hide(true);
  EXPECT_FALSE(m_popup->IsDisplayed);
  ExpectState(1, false);  // starts from 1 - t; input off at once
  Frames(3);              // 150 ms of 300: ease-out 1 - (1 - 0.5)^3 = 0.875 of the way
  ExpectState(0.125f, false);
  Frames(3);
  ExpectState(0, false);
  m_popup->Show(true);
  Frames(3);
  ExpectState(0.875f, true);
  Frames(3);
  ExpectState(1, true);
}

TEST_F(PopupTest, SameStateIsIgnoredUnlessForced) {
  m_popup->Show(false);
  // A scale that no finished popup state has serves as a marker: it survives only if the second
  // Show does nothing.
  m_popup->uiContainer->Transform().localScale = {0.5f, 0.5f};
  m_popup->Show(true);  // already displayed: nothing happens
  Frames(2);
  EXPECT_NEAR(Scale(), 0.5f, 1e-3);
  m_popup->SetDisplay(true, false, true);
  EXPECT_NEAR(Scale(), 1.0f, 1e-3);
}

TEST_F(PopupTest, HidingAtOnceStopsARunningShowAnimation) {
  m_popup->Show(true);
  Frames(2);
  m_popup->Hide(false);
  // Six frames are 300 ms, more than the 200 ms left of the show animation; if that were still
  // running, it would bring the popup back to full size.
  Frames(6);
  ExpectState(0, false);
}

TEST_F(PopupTest, TemplateFieldsChooseContainerGroupAndDuration) {
  // The Popup entry names the panel and the group before they appear in the text, yet both must be
  // resolved; the dot stands for the popup's own object.
  auto tree = E().Templates().LoadFromText(R"({
    "name": "Dialog",
    "components": [ { "type": "Popup", "animationDuration": 100, "uiContainer": "Panel", "canvasGroup": "." },
                    { "type": "CanvasGroup" } ],
    "children": [ { "name": "Panel" } ]
  })",
                                           "test");
  ASSERT_TRUE(tree);
  auto& dialog = Root().AddChild(std::move(tree));
  auto* popup = dialog.GetComponent<engine::Popup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->uiContainer, dialog.Find("Panel"));
  EXPECT_EQ(popup->canvasGroup, dialog.GetComponent<engine::CanvasGroup>());
  EXPECT_NEAR(dialog.Find("Panel")->Transform().localScale.x, 0, 1e-3);
  popup->Show(true);
  Frames(2);  // 100 ms: done
  EXPECT_NEAR(dialog.Find("Panel")->Transform().localScale.x, 1, 1e-3);
  EXPECT_NEAR(dialog.Transform().localScale.x, 1, 1e-3);  // the root itself does not scale
}

// A panel taller than the screen (a popup laid out for portrait, shown on a
// landscape canvas) shrinks to fit; one that fits keeps its size.
TEST_F(PopupTest, PanelLargerThanTheScreenShrinksToFit) {
  struct Case {
    engine::Vector2 panel;
    float scale;
  };
  // The first panel fits within 1280x720. The second is 1040 high, so its height decides the
  // scale: the screen's 720 times kFitRoom, divided by 1040.
  const Case cases[] = {{{600, 500}, 1.0f}, {{600, 1040}, 720.0f * engine::Popup::kFitRoom / 1040.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel.y);
    auto& screen = Root().AddChild("Screen");
    screen.Transform().anchorMin = screen.Transform().anchorMax = {0.5f, 0.5f};
    screen.Transform().sizeDelta = {1280, 720};
    auto& dialog = screen.AddChild("Dialog");
    // Stretched anchors with no extra size give the dialog the full 1280x720 of its parent, which
    // is the room the panel has to fit.
    dialog.Transform().anchorMin = {0, 0};
    dialog.Transform().anchorMax = {1, 1};
    dialog.Transform().sizeDelta = {0, 0};
    auto& panel = dialog.AddChild("Panel");
    panel.Transform().anchorMin = panel.Transform().anchorMax = {0.5f, 0.5f};
    panel.Transform().sizeDelta = c.panel;
    auto& popup = dialog.AddComponent<engine::Popup>();
    popup.uiContainer = &panel;
    popup.Show(false);
    EXPECT_NEAR(panel.Transform().localScale.x, c.scale, 1e-4f);
    popup.Hide(false);
    EXPECT_NEAR(panel.Transform().localScale.x, 0.0f, 1e-4f);
  }
}

}  // namespace
