/*
 * Checks the scene tree: when components hear their lifecycle calls, how objects are found, moved
 * and destroyed, and how canvas groups combine. Recorder components write each call into one log
 * that belongs to the fixture, and the cases compare it with the exact order expected. Some calls
 * arrive at once, when a component is added or an object is switched on; others need Frames to
 * run, so the cases clear the log between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using enginetest::EngineFixture;

// Records every lifecycle notification as "name:Event".
class Recorder : public engine::Behaviour {
 public:
  Recorder(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void Awake() override { m_log.push_back(m_name + ":Awake"); }
  void OnEnable() override { m_log.push_back(m_name + ":OnEnable"); }
  void Start() override { m_log.push_back(m_name + ":Start"); }
  void Update() override { m_log.push_back(m_name + ":Update"); }
  void LateUpdate() override { m_log.push_back(m_name + ":LateUpdate"); }
  void OnDisable() override { m_log.push_back(m_name + ":OnDisable"); }
  void OnApplicationPause(bool paused) override { m_log.push_back(m_name + (paused ? ":Pause" : ":Resume")); }
  void OnDestroy() override { m_log.push_back(m_name + ":OnDestroy"); }

 private:
  std::vector<std::string>& m_log;
  std::string m_name;
};

using Log = std::vector<std::string>;

class GameObjectTest : public EngineFixture {
 protected:
  Log log;
};

TEST_F(GameObjectTest, LifecycleRunsInOrderAcrossFrames) {
  auto& o = Root().AddChild("A");
  o.AddComponent<Recorder>(log, "a");
  // Awake and OnEnable run inside AddComponent when the object is active in the scene. Start waits
  // for the first frame.
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
  log.clear();
  Frames(2);
  EXPECT_EQ(log, (Log{"a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"}));
  log.clear();
  E().SetPaused(true);
  // Only a change of state is passed on, so the second call adds no line.
  E().SetPaused(true);  // no repeat
  E().SetPaused(false);
  EXPECT_EQ(log, (Log{"a:Pause", "a:Resume"}));
  log.clear();
  o.Destroy();
  EXPECT_TRUE(log.empty());              // destruction waits for the end of the frame
  EXPECT_EQ(Root().Find("A"), nullptr);  // but the object is no longer found
  Frames(1);
  EXPECT_EQ(log, (Log{"a:OnDisable", "a:OnDestroy"}));
  EXPECT_EQ(Root().ChildCount(), 0u);
}

TEST_F(GameObjectTest, InactiveObjectsAwakeOnFirstActivationAndSkipUpdates) {
  auto& parent = Root().AddChild("P");
  // The parent has to be inactive before the component is added below, or Awake would run at once.
  // The child itself stays active but is not active in the hierarchy.
  parent.SetActive(false);
  auto& child = parent.AddChild("C");
  child.AddComponent<Recorder>(log, "c");
  Frames(1);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(log, (Log{"c:Awake", "c:OnEnable"}));
  log.clear();
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(log, (Log{"c:OnDisable", "c:OnEnable"}));  // Awake only once
}

TEST_F(GameObjectTest, DetachedTreeAwakesWhenAddedToTheScene) {
  auto tree = std::make_unique<engine::GameObject>("T");
  tree->AddComponent<Recorder>(log, "t");
  tree->AddChild("Inner").AddComponent<Recorder>(log, "inner");
  // Outside the scene nothing is notified, even though both objects are active.
  EXPECT_TRUE(log.empty());
  Root().AddChild(std::move(tree));
  // Parents come before children, and each object gets Awake and OnEnable before its child gets
  // either.
  EXPECT_EQ(log, (Log{"t:Awake", "t:OnEnable", "inner:Awake", "inner:OnEnable"}));
}

TEST_F(GameObjectTest, DestroyingAParentDuringUpdateReleasesTheWholeSubtreeOnce) {
  auto& p = Root().AddChild("P");
  p.AddComponent<Recorder>(log, "p");
  auto& c = p.AddChild("C");
  c.AddComponent<Recorder>(log, "c");
  int counter = 0;
  p.AddComponent<Recorder>(log, "p2");
  c.Destroy();  // child first, then the parent: both pending
  p.Destroy();
  // Using c after Destroy is still valid here, since objects are released only at the end of a
  // frame. With steps of 0.1 s the call would be due at 0.2 s, but its owner is gone after the
  // first frame.
  E().GetScheduler().Invoke(&c.GetComponentAt(0), 0.15f, [&counter] { ++counter; });  // due in frame 2
  log.clear();
  Frames(2);
  // Every component hears OnDisable and OnDestroy exactly once; the timed
  // call filed under the child's component never runs.
  int destroys = 0;
  for (const auto& line : log) destroys += line.ends_with(":OnDestroy") ? 1 : 0;
  // One each for p, p2 and c. C is pending in its own right and also as part of P, and must not be
  // released twice.
  EXPECT_EQ(destroys, 3);
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(Root().ChildCount(), 0u);
}

TEST_F(GameObjectTest, FindByPathAndByName) {
  auto& a = Root().AddChild("A");
  auto& b = a.AddChild("B");
  auto& c = b.AddChild("C");
  a.AddChild("D").AddChild("C");  // a second "C" elsewhere
  struct Case {
    const char* path;
    engine::GameObject* expected;
  };
  // A path is followed step by step through direct children, so "B" alone is not found from the
  // root. "A/B/C/../.." climbs two levels back to A, and an empty path means the object itself.
  const Case cases[] = {{"A/B/C", &c},    {"A/B", &b},    {"A/./B", &b}, {"A/B/C/../..", &a},
                        {"A/X", nullptr}, {"B", nullptr}, {"", &Root()}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.path);
    EXPECT_EQ(Root().Find(k.path), k.expected);
  }
  EXPECT_EQ(Root().FindRecursive("C"), &c);  // depth first: the first one
  // The root's name is left out, so the path can be given back to Root().Find.
  EXPECT_EQ(c.Path(), "A/B/C");
}

TEST_F(GameObjectTest, SetParentRefusesCyclesAndMovesOwnership) {
  wslog::Capture capture;
  auto& a = Root().AddChild("A");
  auto& b = a.AddChild("B");
  // B is a child of A, so this would make A its own ancestor and cut both off from the root. The
  // call is refused with a log line and the tree stays as it was.
  a.SetParent(b);
  EXPECT_EQ(a.Parent(), &Root());
  EXPECT_TRUE(capture.Contains("[GameObject]"));
  auto& other = Root().AddChild("Other");
  b.SetParent(other);
  EXPECT_EQ(b.Parent(), &other);
  // The move also takes B out of its old parent's list, so only one parent owns it.
  EXPECT_EQ(a.ChildCount(), 0u);
  EXPECT_EQ(Root().Find("Other/B"), &b);
}

TEST_F(GameObjectTest, CanvasGroupsMultiplyAlphaAndAndFlags) {
  auto& outer = Root().AddChild("Outer");
  auto& og = outer.AddComponent<engine::CanvasGroup>();
  og.alpha = 0.5f;
  auto& inner = outer.AddChild("Inner");
  auto& ig = inner.AddComponent<engine::CanvasGroup>();
  ig.alpha = 0.4f;
  ig.interactable = false;
  // 0.5 x 0.4: the alphas along the chain are multiplied.
  EXPECT_FLOAT_EQ(inner.GroupAlpha(), 0.2f);
  EXPECT_FALSE(inner.GroupInteractable());
  // Flags act downwards only, so the inner group's false does not reach the outer object.
  EXPECT_TRUE(outer.GroupInteractable());
  og.blocksRaycasts = false;
  // The inner group's own flag was not changed; a single false above it is enough.
  EXPECT_FALSE(inner.GroupBlocksRaycasts());
}

}  // namespace
