// The points hub's card registration and the after-login data requests:
// a card's own screen is built over the hub and its closing redraws the
// cards, the card's data event redraws them while the hub lives and not
// after, a card registered again under its name keeps its place, a removed
// one is gone; the requests are a named list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/rewards/ScoreCenterManager.h"
#include "activities/wheel/DrawMainManager.h"
#include "activities/wheel/WheelViews.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/scene/GameObject.h"
#include "tests/ui/TestEngine.h"

namespace {

// Supplies a card whose callbacks leave their traces here: counters for redraws and requests, the
// parent the screen was built under, and the closing callback, which the test calls to play the
// player closing the screen.
struct Probe {
  engine::Event<> dataArrived;
  int updates = 0;
  int requests = 0;
  engine::GameObject* panelParent = nullptr;
  std::function<void()> closed;

  // The callbacks follow the field order of HubCard: build the card, redraw it, request its data,
  // build its own screen, and connect to its data event. The name is captured by value because the
  // builder runs long after this call returns.
  HubCard Card(const std::string& name) {
    return {name,
            [name](engine::GameObject& list) -> engine::GameObject& { return list.AddChild(name + "Card"); },
            [this](engine::GameObject&) { ++updates; },
            [this] { ++requests; },
            [this](engine::GameObject& hub, std::function<void()> whenClosed) {
              panelParent = &hub;
              closed = std::move(whenClosed);
            },
            [this](std::function<void()> redraw) {
              // The connection is handed to the caller, so its lifetime decides how long the event
              // can reach the redraw callback.
              return engine::ScopedConnection(dataArrived.Connect(std::move(redraw)));
            }};
  }
};

class HubCardsTest : public ::testing::Test {
 protected:
  // Registered cards are static and outlive a test, so the list is emptied here as well as in
  // TearDown; a card left from elsewhere would be built into the hub.
  void SetUp() override {
    DrawMainManager::ClearCards();
    engine = testing_ui::MakeEngine(0.1f);
    ASSERT_NE(engine, nullptr);
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
    LocalizeUtil::Reload();
    WheelViews::Register();
  }
  void TearDown() override {
    engine.reset();
    DrawMainManager::ClearCards();
  }
  std::unique_ptr<engine::Engine> engine;
};

// Follows one card through the hub's life. Its screen is built during Create, before the hub is
// shown, while the data request is counted once the hub is active and a frame has run.
TEST_F(HubCardsTest, ACardsScreenAndDataEventRedrawTheCardsWhileTheHubLives) {
  Probe quiz;
  DrawMainManager::RegisterCard(quiz.Card("quiz"));
  DrawMainManager* made = DrawMainManager::Create(engine->Root());
  ASSERT_NE(made, nullptr);
  DrawMainManager& hub = *made;
  ASSERT_EQ(quiz.panelParent, &hub.GetGameObject()) << "the screen lies over the hub";
  ASSERT_NE(hub.Card("quiz"), nullptr);

  hub.GetGameObject().SetActive(true);
  engine->RunFrame();
  EXPECT_EQ(quiz.requests, 1) << "shown: the data is asked for";
  // How many redraws showing the hub causes is left open, so the later checks count from this
  // number: one more for the data event, another for the closed screen.
  const int shown = quiz.updates;
  EXPECT_GE(shown, 1);
  quiz.dataArrived.Invoke();
  EXPECT_EQ(quiz.updates, shown + 1);
  ASSERT_TRUE(quiz.closed);
  quiz.closed();
  EXPECT_EQ(quiz.updates, shown + 2);

  // A frame runs between Destroy and the event, so the redraw count is checked against a hub whose
  // destruction has been processed.
  hub.GetGameObject().Destroy();
  engine->RunFrame();
  quiz.dataArrived.Invoke();
  EXPECT_EQ(quiz.updates, shown + 2) << "a hub that is gone is not redrawn";
}

// Probe a serves both the first "wheel" and the removed "raiders", so its null panelParent shows
// that neither was built. The order "wheel", "quiz" tells keeping a place from moving to the end,
// and from sorting by name, which would both put "quiz" first.
TEST_F(HubCardsTest, RegisteringAgainKeepsTheCardsPlaceAndARemovedCardIsNotBuilt) {
  Probe a, b, c;
  DrawMainManager::RegisterCard(a.Card("wheel"));
  DrawMainManager::RegisterCard(b.Card("quiz"));
  DrawMainManager::RegisterCard(c.Card("wheel"));  // the same card installed again
  DrawMainManager::RegisterCard(a.Card("raiders"));
  DrawMainManager::RemoveCard("raiders");
  DrawMainManager* made = DrawMainManager::Create(engine->Root());
  ASSERT_NE(made, nullptr);
  DrawMainManager& hub = *made;
  std::vector<std::string> names;
  for (const auto& [name, card] : hub.cards) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"wheel", "quiz"}));
  EXPECT_EQ(c.panelParent, &hub.GetGameObject()) << "the later registration replaced the first";
  EXPECT_EQ(a.panelParent, nullptr);
}

// The second "quiz" request replaces the first without losing its place, so "quiz-old" does not
// appear. The "raiders" request removes itself while the list is being worked through, which the
// sender has to survive.
TEST_F(HubCardsTest, TheAfterLoginRequestsAreANamedList) {
  std::vector<std::string> sent;
  ScoreCenterManager::AddGameDataRequest("wheel", [&] { sent.push_back("wheel"); });
  ScoreCenterManager::AddGameDataRequest("quiz", [&] { sent.push_back("quiz-old"); });
  ScoreCenterManager::AddGameDataRequest("quiz", [&] { sent.push_back("quiz"); });
  ScoreCenterManager::AddGameDataRequest("raiders", [&] {
    sent.push_back("raiders");
    ScoreCenterManager::RemoveGameDataRequest("raiders");  // a request may change the list
  });
  auto& center = engine->Root().AddChild("ScoreCenter").AddComponent<ScoreCenterManager>();
  center.SendGameDataRequest();
  EXPECT_EQ(sent, (std::vector<std::string>{"wheel", "quiz", "raiders"}));
  EXPECT_TRUE(center.DataRequested());

  // "raiders" already took itself off the list, so removing the other two empties it. This also
  // drops the callbacks that refer to the local vector before it goes out of scope.
  sent.clear();
  ScoreCenterManager::RemoveGameDataRequest("wheel");
  ScoreCenterManager::RemoveGameDataRequest("quiz");
  center.SendGameDataRequest();
  EXPECT_TRUE(sent.empty());
}

}  // namespace
