/*
 * Runs automation commands inside the test process, against a headless engine with one pad and a
 * hidden text below it. A command goes in as JSON text through Execute and its reply comes back as
 * JSON. The commands run frames and feed pointer and key input themselves, so the tests compare
 * the engine's frame count and the events that reached the pad. Parts registered with
 * AutomationState are shared by the whole process and are cleared after each test.
 */
#include <gtest/gtest.h>

#include "app/AutomationCommands.h"
#include "app/AutomationState.h"
#include "engine/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using nlohmann::json;

// Records every pointer event that reaches its object.
class PointerRecorder : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IDragHandler {
 public:
  // The letters are 'd' for down, 'm' for a drag move and 'u' for up, in the order of arrival.
  std::vector<std::pair<char, engine::Vector2>> events;
  void OnPointerDown(engine::PointerEventData& e) override { events.emplace_back('d', e.position); }
  void OnDrag(engine::PointerEventData& e) override { events.emplace_back('m', e.position); }
  void OnPointerUp(engine::PointerEventData& e) override { events.emplace_back('u', e.position); }
};

class AutomationCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    engine = engine::Engine::Create(engine::EngineConfig::ForTests(), error);
    ASSERT_TRUE(engine) << error;
    // A 400x400 pad at the top-left corner of the screen.
    engine::GameObject& pad = engine->Root().AddChild("Pad");
    // Anchors and pivot all lie at (0, 1), the top-left corner, so the pad covers 0 to 400 on both
    // axes in the coordinates the commands use. The rect and the centre checked further down
    // follow from this.
    pad.Transform().SetAnchors({0, 1}, {0, 1});
    pad.Transform().pivot = {0, 1};
    pad.Transform().sizeDelta = {400, 400};
    pad.AddComponent<engine::Image>();
    // The component belongs to the pad; this is a plain pointer, valid as long as the engine is.
    recorder = &pad.AddComponent<PointerRecorder>();
    engine::GameObject& hidden = pad.AddChild("Hidden");
    hidden.AddComponent<engine::Text>().SetText("secret");
    // An object that exists but isn't active, for the tests of what tree and click leave out.
    hidden.SetActive(false);
    commands = std::make_unique<AutomationCommands>(*engine);
    engine->RunFrame();
  }
  // The registered parts are lambdas kept outside the fixture, so they would still be there for
  // the next test.
  void TearDown() override { AutomationState::Clear(); }

  json Run(const json& command) { return commands->Execute(command.dump()).reply; }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<AutomationCommands> commands;
  PointerRecorder* recorder = nullptr;
};

TEST_F(AutomationCommandsTest, DragIsDownMovesAndUpThroughTheInputPath) {
  const auto before = engine->GetClock().FrameCount();
  // 200 units in 4 steps makes 50 per step, so the pointer goes through x = 100, 150, 200 and 250.
  json r = Run({{"cmd", "drag"}, {"from", {50, 50}}, {"to", {250, 50}}, {"steps", 4}, {"framesPerStep", 1}});
  ASSERT_EQ(r["ok"], true) << r.dump();
  // One frame after the down and after each of the four moves.
  EXPECT_EQ(engine->GetClock().FrameCount(), before + 5);

  ASSERT_GE(recorder->events.size(), 3u);
  EXPECT_EQ(recorder->events.front().first, 'd');
  EXPECT_EQ(recorder->events.front().second.x, 50);
  EXPECT_EQ(recorder->events.back().first, 'u');
  EXPECT_EQ(recorder->events.back().second.x, 250);
  std::vector<float> moves;
  // Keeps the drag events only, so the down and the up don't take part in the order check.
  for (const auto& [kind, p] : recorder->events)
    if (kind == 'm') moves.push_back(p.x);
  // Moves within the drag threshold of the press are not drags yet.
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back(), 250);
  // Each move must go further than the one before: none is repeated and none goes back.
  for (std::size_t i = 1; i < moves.size(); ++i) EXPECT_GT(moves[i], moves[i - 1]);
}

TEST_F(AutomationCommandsTest, BackKeyAndFrames) {
  int backs = 0;
  engine::ScopedConnection c = engine->Input().OnBack.Connect([&] { ++backs; });
  // The key acts within the command, so the count is right without running a frame.
  EXPECT_EQ(Run({{"cmd", "key"}, {"key", "back"}})["ok"], true);
  EXPECT_EQ(backs, 1);

  const auto before = engine->GetClock().FrameCount();
  json r = Run({{"cmd", "frames"}, {"n", 12}});
  // The reply names the frame reached, which spares a tester a separate state command.
  EXPECT_EQ(r["frame"], before + 12);
  EXPECT_EQ(engine->GetClock().FrameCount(), before + 12);
}

TEST_F(AutomationCommandsTest, TreeFindAndClickSeeOnlyActiveObjectsUnlessAsked) {
  auto paths = [](const json& objects) {
    std::vector<std::string> out;
    for (const json& o : objects) out.push_back(o["path"]);
    return out;
  };
  EXPECT_EQ(paths(Run({{"cmd", "tree"}})["objects"]), std::vector<std::string>{"Pad"});
  json all = Run({{"cmd", "tree"}, {"all", true}});
  // Paths start below the root, which is not listed itself, and the parent comes before its child.
  EXPECT_EQ(paths(all["objects"]), (std::vector<std::string>{"Pad", "Pad/Hidden"}));
  EXPECT_EQ(all["objects"][1]["text"], "secret");
  EXPECT_EQ(all["objects"][1]["visible"], false);

  json pad = Run({{"cmd", "find"}, {"path", "Pad"}});
  // The rect is given as x, y, width and height.
  EXPECT_EQ(pad["object"]["rect"], json({0.0, 0.0, 400.0, 400.0}));

  // An inactive object is found but refused, and no pointer event may be sent on the way to that
  // error.
  json hidden = Run({{"cmd", "click"}, {"path", "Pad/Hidden"}});
  EXPECT_EQ(hidden["ok"], false);
  EXPECT_NE(hidden["error"].get<std::string>().find("not active"), std::string::npos);
  EXPECT_TRUE(recorder->events.empty());

  json click = Run({{"cmd", "click"}, {"path", "Pad"}});
  EXPECT_EQ(click["hit"], "Pad");
  // Without a point of its own the click goes to the middle of the rect: 0 + 400 / 2 = 200.
  EXPECT_EQ(click["x"], 200.0);
  EXPECT_EQ(recorder->events.size(), 2u);  // down and up at the centre
}

TEST_F(AutomationCommandsTest, StateHoldsEveryRegisteredPart) {
  AutomationState::Register("game", [] { return json{{"coins", 12}}; });
  // A part that throws must not spoil the whole reply: its entry holds the message under "error",
  // and the other parts are still filled in.
  AutomationState::Register("broken", []() -> json { throw std::runtime_error("no board"); });
  json r = Run({{"cmd", "state"}});
  ASSERT_EQ(r["ok"], true);
  EXPECT_EQ(r["state"]["game"]["coins"], 12);
  EXPECT_EQ(r["state"]["broken"]["error"], "no board");
  // The frame number is there without any part having been registered for it.
  EXPECT_EQ(r["state"]["frame"], engine->GetClock().FrameCount());

  AutomationState::Unregister("game");
  EXPECT_FALSE(Run({{"cmd", "state"}})["state"].contains("game"));
}

}  // namespace
