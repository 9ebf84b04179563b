#include <gtest/gtest.h>

#include "ads/AdPlaceholderView.h"
#include "ads/LoadLaunchInterstitalAd.h"
#include "ads/StandinAdSdk.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/ui/TestEngine.h"

namespace {

TEST(AdPlaceholderViewTest, CountsDownThenOffersClose) {
  auto engine = testing_ui::MakeEngine();
  ASSERT_NE(engine, nullptr);
  StandinSettings settings;
  settings.duration = 2.0;
  StandinAdSdk sdk(settings);
  std::vector<std::string> results;
  IAdSdk::Listener listener;
  listener.rewardedCompleted = [&](const std::string&) { results.push_back("completed"); };
  listener.rewardedSkipped = [&](const std::string&) { results.push_back("skipped"); };
  sdk.Init("", listener);
  AdPlaceholderView* made = AdPlaceholderView::Build(engine->Root(), sdk);
  ASSERT_NE(made, nullptr);
  AdPlaceholderView& view = *made;
  EXPECT_TRUE(view.MissingChildren().empty());
  engine->RunFrame();
  EXPECT_FALSE(view.PageShown());

  sdk.ShowRewardedVideo("normal");
  testing_ui::RunSeconds(*engine, 0.5f);
  EXPECT_TRUE(view.PageShown());
  // About 1.5 of the 2 seconds remain here, and the label shows them as 2.
  EXPECT_EQ(view.labCountdown->GetText(), "Reward in 2 s");
  EXPECT_TRUE(view.btnSkip->GetGameObject().ActiveSelf());
  EXPECT_FALSE(view.btnClose->GetGameObject().ActiveSelf());
  testing_ui::RunSeconds(*engine, 2.0f);
  EXPECT_FALSE(view.btnSkip->GetGameObject().ActiveSelf());
  EXPECT_TRUE(view.btnClose->GetGameObject().ActiveSelf());
  view.btnClose->onClick.Invoke();
  engine->RunFrame();
  EXPECT_FALSE(view.PageShown());

  sdk.ShowRewardedVideo("normal");
  engine->RunFrame();
  // The second video is skipped one frame in, well inside its 2 seconds, so "skipped" is appended
  // after the first video's "completed".
  view.btnSkip->onClick.Invoke();
  EXPECT_EQ(results, (std::vector<std::string>{"completed", "skipped"}));
}

TEST(LoadLaunchInterstitalAdTest, GoesStraightToTheGameAndTheGateGivesUp) {
  auto engine = testing_ui::MakeEngine();
  ASSERT_NE(engine, nullptr);
  auto& object = engine->Root().AddChild("Launch");
  auto& launch = object.AddComponent<LoadLaunchInterstitalAd>();
  int loads = 0;
  launch.loadGameScene = [&] { ++loads; };
  engine->RunFrame();
  EXPECT_EQ(loads, 1);

  launch.session.entry = [] { return true; };
  launch.session.loggedIn = [] { return false; };
  launch.UpdateLogin();
  testing_ui::RunSeconds(*engine, 1.9f);
  EXPECT_EQ(loads, 1);
  // Ten login checks have failed by 1.9 seconds without a load; by 2.2 seconds the gate gives up
  // and loads the scene although loggedIn still answers false.
  EXPECT_EQ(launch.loginAttempts, 10);
  testing_ui::RunSeconds(*engine, 0.3f);
  EXPECT_EQ(loads, 2);

  EXPECT_TRUE(LoadLaunchInterstitalAd::MatchWidth(800, 1280));  // wider than 0.5633803: match width
  // 720 / 1280 is 0.5625, just under the limit, while 800 / 1280 above is 0.625.
  EXPECT_FALSE(LoadLaunchInterstitalAd::MatchWidth(720, 1280));
}

}  // namespace
