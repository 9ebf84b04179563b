/*
 * Drives the input system with injected presses, moves and releases and checks which object gets
 * which event. Target builds a box that can be hit and gives it a Probe, which appends to the
 * fixture's log; a test then compares the whole log, so a missing, extra or misordered event fails
 * it. Other tests ask Raycast directly for the object under a point, or check a button's state,
 * captured log lines and the back event.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerHandlers.h"
#include "core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace {

using enginetest::EngineFixture;
using Log = std::vector<std::string>;

// Logs every pointer event it gets as "name:Event".
class Probe : public engine::Behaviour,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler,
              public engine::IPointerClickHandler,
              public engine::IDragHandler {
 public:
  Probe(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void OnPointerDown(engine::PointerEventData&) override { m_log.push_back(m_name + ":down"); }
  void OnPointerUp(engine::PointerEventData&) override { m_log.push_back(m_name + ":up"); }
  void OnPointerClick(engine::PointerEventData&) override { m_log.push_back(m_name + ":click"); }
  void OnDrag(engine::PointerEventData&) override { m_log.push_back(m_name + ":drag"); }

 private:
  // Held by reference, so the log must outlive every event sent to the probe.
  Log& m_log;
  std::string m_name;
};

class InputSystemTest : public EngineFixture {
 protected:
  // The Image makes the box something a ray can hit, and the Probe records its events under the
  // object's name, so log entries can be matched to objects.
  engine::GameObject& Target(engine::GameObject& parent, const std::string& name, float x, float y, float w,
                             float h) {
    auto& o = Box(parent, name, x, y, w, h);
    o.AddComponent<engine::Image>();
    o.AddComponent<Probe>(log, name);
    return o;
  }
  Log log;
};

TEST_F(InputSystemTest, TopmostHitWinsAndInactiveOrPassThroughObjectsAreSkipped) {
  // back (0..400), front (100..300) drawn later = on top.
  auto& back = Target(Root(), "back", 200, 200, 400, 400);
  auto& front = Target(Root(), "front", 200, 200, 200, 200);
  struct Case {
    const char* name;
    std::function<void()> setup;
    float x, y;
    const char* hit;
  };
  const Case cases[] = {
      {"overlap goes to the front", [] {}, 200, 200, "front"},
      {"outside the front", [] {}, 20, 20, "back"},
      {"outside both", [] {}, 600, 600, nullptr},
      {"front inactive", [&] { front.SetActive(false); }, 200, 200, "back"},
      {"front passes rays", [&] { front.AddComponent<engine::CanvasGroup>().blocksRaycasts = false; }, 200,
       200, "back"},
      {"front image not a target", [&] { front.GetComponent<engine::Image>()->raycastTarget = false; }, 200,
       200, "back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the same two objects, so each starts by undoing what earlier ones did.
    // Without this, front would stay inactive after its case and the later ones would hit back for
    // the wrong reason.
    front.SetActive(true);
    if (auto* g = front.GetComponent<engine::CanvasGroup>()) g->blocksRaycasts = true;
    front.GetComponent<engine::Image>()->raycastTarget = true;
    c.setup();
    engine::GameObject* hit = E().Input().Raycast(c.x, c.y);
    if (c.hit) {
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->Name(), c.hit);
    } else {
      EXPECT_EQ(hit, nullptr);
    }
  }
  (void)back;
}

TEST_F(InputSystemTest, HitOnAChildWithoutHandlersBubblesToTheParent) {
  auto& parent = Target(Root(), "parent", 200, 200, 300, 300);
  // Positions are relative to the parent's top-left corner: the parent spans 50..350, so the
  // label's centre is at 50 + 150 = 200, right under the click.
  auto& label = Box(parent, "label", 150, 150, 100, 40);
  label.AddComponent<engine::Image>();  // a target, no handler
  E().Input().InjectClick(200, 200);
  EXPECT_EQ(log, (Log{"parent:down", "parent:up", "parent:click"}));
}

TEST_F(InputSystemTest, DragStaysWithThePressedObjectAndClickNeedsTheSameObjectAtRelease) {
  Target(Root(), "a", 100, 100, 100, 100);
  Target(Root(), "b", 400, 100, 100, 100);
  auto& input = E().Input();
  input.InjectPointerDown(100, 100);
  // a spans x 50..150 and b 350..450. Both moves add a drag entry for a, the second although the
  // pointer has left it; the release also goes to a, but without a click because b is now
  // underneath.
  input.InjectPointerMove(150, 100);
  input.InjectPointerMove(400, 100);  // over b now
  input.InjectPointerUp(400, 100);
  EXPECT_EQ(log, (Log{"a:down", "a:drag", "a:drag", "a:up"}));  // no click, nothing to b
  log.clear();
  input.InjectPointerDown(100, 100);
  input.InjectPointerMove(104, 100);  // below the drag threshold
  input.InjectPointerUp(104, 100);
  EXPECT_EQ(log, (Log{"a:down", "a:up", "a:click"}));
}

TEST_F(InputSystemTest, MaskClipsHitsOnChildrenOutsideIt) {
  auto& viewport = Box(Root(), "viewport", 200, 200, 200, 200);  // 100..300
  viewport.AddComponent<engine::Mask>();
  Target(viewport, "inside", 100, 100, 50, 50);   // centred in the viewport
  Target(viewport, "outside", 300, 100, 50, 50);  // sticks out to the right (x 375..425)
  EXPECT_EQ(E().Input().Raycast(200, 200)->Name(), "inside");
  // The child's own rectangle covers this point (x 375..425, y 175..225) and it has an Image, so
  // only the clipping at the viewport's right edge, 300, can give null.
  EXPECT_EQ(E().Input().Raycast(400, 200), nullptr);
}

TEST_F(InputSystemTest, ButtonClicksOnlyWhenInteractable) {
  auto& o = Box(Root(), "button", 200, 200, 100, 100);
  auto& image = o.AddComponent<engine::Image>();
  auto& button = o.AddComponent<engine::Button>();
  int clicks = 0;
  engine::ScopedConnection c = button.onClick.Connect([&] { ++clicks; });
  E().Input().InjectPointerDown(200, 200);
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(image.tint, button.pressedColor);
  EXPECT_FLOAT_EQ(o.Transform().localScale.x, button.pressedScale);
  E().Input().InjectPointerUp(200, 200);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(o.Transform().localScale.x, 1.0f);
  button.SetInteractable(false);
  E().Input().InjectClick(200, 200);
  EXPECT_EQ(clicks, 1);
  // The button is switched back on so that the group's flag alone must stop the next click.
  button.SetInteractable(true);
  o.AddComponent<engine::CanvasGroup>().interactable = false;
  E().Input().InjectClick(200, 200);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputSystemTest, PressedObjectDestroyedBeforeReleaseIsForgotten) {
  auto& a = Target(Root(), "a", 100, 100, 100, 100);
  E().Input().InjectPointerDown(100, 100);
  a.Destroy();
  // The move and release come after a full frame, and the move is long enough to count as a drag;
  // the log must still hold the press alone.
  Frames(1);
  E().Input().InjectPointerMove(150, 150);
  E().Input().InjectPointerUp(150, 150);
  EXPECT_EQ(log, (Log{"a:down"}));
}

// Down throws an exception with a known message and click one whose text is left to the standard
// library, which is why the test checks the message only for the first.
class Thrower : public engine::Behaviour,
                public engine::IPointerClickHandler,
                public engine::IPointerDownHandler {
 public:
  void OnPointerDown(engine::PointerEventData&) override { throw std::logic_error("down failed"); }
  void OnPointerClick(engine::PointerEventData&) override { throw std::bad_function_call(); }
};

// A handler that throws is logged; the input path and the game go on.
TEST_F(InputSystemTest, ThrowingHandlerIsLoggedAndInputGoesOn) {
  auto& bad = Box(Root(), "bad", 100, 100, 100, 100);
  bad.AddComponent<engine::Image>();
  bad.AddComponent<Thrower>();
  Target(Root(), "good", 300, 300, 100, 100);
  wslog::Capture capture;
  EXPECT_NO_THROW(E().Input().InjectClick(100, 100));
  EXPECT_TRUE(capture.Contains("[InputSystem] OnPointerDown handler of bad failed: down failed"));
  EXPECT_TRUE(capture.Contains("[InputSystem] OnPointerClick handler of bad failed"));
  // A full sequence on another object shows that the failed press does not disturb the next one.
  E().Input().InjectClick(300, 300);
  EXPECT_EQ(log, (Log{"good:down", "good:up", "good:click"}));
}

TEST_F(InputSystemTest, BackKeyRaisesTheEvent) {
  int backs = 0;
  engine::ScopedConnection c = E().Input().OnBack.Connect([&] { ++backs; });
  E().Input().InjectBack();
  EXPECT_EQ(backs, 1);
}

}  // namespace
