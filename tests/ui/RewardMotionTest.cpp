// The points counting up and the coin burst of the reward views.

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/ui/TestEngine.h"
#include "ui/kit/CoinBurst.h"
#include "ui/kit/CountUp.h"

namespace {

// With a step of 0.1 s and a count of 0.8 s, seven frames reach 0.7 s and must still be short of
// the amount. Two more frames pass the end, so rounding in the summed steps cannot decide the
// result.
TEST(CountUpTest, RisesSteadilyAndEndsOnTheAmountExactly) {
  auto engine = testing_ui::MakeEngine(0.1f);
  ASSERT_NE(engine, nullptr);
  auto& label = engine->Root().AddChild("Score").AddComponent<engine::Text>();
  CountUp& count = CountUp::Start(label, 0, 12345, 0.8f, [](long long n) { return "+" + std::to_string(n); });
  EXPECT_EQ(label.GetText(), "+0");
  long long last = 0;
  for (int frame = 0; frame < 7; ++frame) {
    engine->RunFrame();
    // Drops the "+" added by the formatter before parsing the number.
    const long long shown = std::stoll(label.GetText().substr(1));
    EXPECT_GE(shown, last) << "frame " << frame;
    EXPECT_LT(shown, 12345) << "still counting at frame " << frame;
    last = shown;
  }
  EXPECT_GT(last, 0);
  engine->RunFrame();
  engine->RunFrame();
  EXPECT_EQ(label.GetText(), "+12345");
  EXPECT_TRUE(count.Done());
  // A new amount replaces the running count on the same label.
  CountUp::Start(label, 12345, 12000, 0.0f, [](long long n) { return std::to_string(n); });
  // A duration of zero puts the final amount on the label at once, with no frame run, and the
  // amount may also be lower than the start.
  EXPECT_EQ(label.GetText(), "12000");
}

TEST(CoinBurstTest, CoinsFlyOutAndAreGoneAfterTheBurst) {
  auto engine = testing_ui::MakeEngine(0.1f);
  ASSERT_NE(engine, nullptr);
  engine::GameObject& panel = engine->Root().AddChild("Panel");
  CoinBurst::Play(panel, {0, 120}, 6);
  engine::GameObject* burst = panel.Find("CoinBurst");
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->ChildCount(), 6u);
  testing_ui::RunSeconds(*engine, 0.4f);
  // Looked at 0.4 s into the burst, while the coins still exist.
  const auto p = burst->Find("Coin0")->Transform().anchoredPosition;
  EXPECT_GT(p.x, 10.0f) << "the first coin flies right";
  testing_ui::RunSeconds(*engine, 0.5f);
  // After 0.9 s in all the burst is gone and `burst` must not be used, so the check searches from
  // the panel again.
  EXPECT_EQ(panel.Find("CoinBurst"), nullptr);
}

}  // namespace
