/*
 * Runs tweens and sequences on the engine's clock in frames of 0.1 s and compares the animated
 * values with ones worked out by hand. Tweens are started through the runner and set up by chained
 * calls on the handle that comes back; they advance only when frames run. Linear easing is used
 * where positions in between are checked, so the value is simply the elapsed share of the way. The
 * active count shows whether finished, killed or orphaned tweens are dropped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

using engine::Ease;
using engine::LoopMode;
using enginetest::EngineFixture;

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndKnownPointsHold) {
  // Relies on the enum's values being consecutive from 0 up to OutElastic; a curve added after it
  // is not covered until this bound moves.
  for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(engine::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-3);
    EXPECT_NEAR(engine::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-3);
  }
  struct Case {
    Ease ease;
    float t, value;
  };
  // InOutQuad at a quarter is 2 * 0.25 * 0.25 = 0.125. The OutBack value is its formula written
  // out with t - 1 = -0.3, whose cube is -0.027 and square 0.09, giving about 1.08.
  const Case cases[] = {{Ease::Linear, 0.3f, 0.3f},
                        {Ease::InQuad, 0.5f, 0.25f},
                        {Ease::OutQuad, 0.5f, 0.75f},
                        {Ease::InOutQuad, 0.25f, 0.125f},
                        {Ease::InCubic, 0.5f, 0.125f},
                        {Ease::OutCubic, 0.5f, 0.875f},
                        {Ease::OutBack, 0.7f, 1.0f + 2.70158f * -0.027f + 1.70158f * 0.09f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.value, 1e-4);
  }
  EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots
}

class TweenRunnerTest : public EngineFixture {
 protected:
  engine::GameObject& Obj() { return Root().AddChild("O"); }
  engine::TweenRunner& T() { return E().Tweens(); }
};

TEST_F(TweenRunnerTest, MoveWithDelayEaseAndOnComplete) {
  auto& o = Obj();
  int done = 0;
  T().MoveTo(o, {100, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++done; });
  Frames(5);  // 0.5 s: the delay is over, nothing moved yet
  EXPECT_NEAR(o.Transform().anchoredPosition.x, 0, 1e-3);
  // 0.8 s in all, less the 0.5 s delay: 0.3 of the way to 100.
  Frames(3);
  EXPECT_NEAR(o.Transform().anchoredPosition.x, 30, 1e-3);
  Frames(7);
  EXPECT_NEAR(o.Transform().anchoredPosition.x, 100, 1e-3);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(T().ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, LoopModes) {
  struct Case {
    LoopMode mode;
    std::vector<float> xs;  // at 0.2 s and then every 0.5 s; 1 s per loop, from 0 to 10, 3 loops
  };
  // At 1.2 s the second loop is 0.2 in: Restart is at 2 again, Yoyo is on its way back at 10 - 2 =
  // 8, Incremental has kept the first 10 and is at 12. By 3.2 s all three loops are over, and Yoyo
  // rests at 10 because its third loop runs forwards.
  const Case cases[] = {
      {LoopMode::Restart, {2, 7, 2, 7, 2, 7, 10}},
      {LoopMode::Yoyo, {2, 7, 8, 3, 2, 7, 10}},
      {LoopMode::Incremental, {2, 7, 12, 17, 22, 27, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto& o = Obj();
    T().MoveXTo(o, 10, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.mode);
    Frames(2);
    for (float x : c.xs) {
      EXPECT_NEAR(o.Transform().anchoredPosition.x, x, 1e-3);
      Frames(5);
    }
    EXPECT_EQ(T().CountFor(o), 0u);
    o.Destroy();
    Frames(1);
  }
}

TEST_F(TweenRunnerTest, SequenceAppendJoinIntervalAndCallback) {
  auto& a = Obj();
  auto& b = Obj();
  std::vector<double> calls;
  engine::Sequence seq = T().CreateSequence();
  // The timeline is: move and scale from 0, interval from 1 to 1.5 s, callback at 1.5 s, move back
  // until 2.5 s. The last move is created while x is still 0, so it must take its start value when
  // its turn comes; taken at creation, it would run from 0 to 0.
  seq.Append(T().MoveXTo(a, 10, 1.0f).SetEase(Ease::Linear))
      .Join(T().ScaleTo(b, {2, 2}, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] { calls.push_back(E().GetClock().Time()); })
      .Append(T().MoveXTo(a, 0, 1.0f).SetEase(Ease::Linear));
  Frames(5);
  EXPECT_NEAR(a.Transform().anchoredPosition.x, 5, 1e-3);
  EXPECT_NEAR(b.Transform().localScale.x, 2, 1e-3);  // joined: ran alongside
  Frames(10);                                        // 1.5 s: interval over, callback at once
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NEAR(calls[0], 1.5, 1e-4);
  EXPECT_NEAR(a.Transform().anchoredPosition.x, 10, 1e-3);
  Frames(5);  // the second move starts from where the first ended
  EXPECT_NEAR(a.Transform().anchoredPosition.x, 5, 1e-3);
  Frames(10);
  EXPECT_NEAR(a.Transform().anchoredPosition.x, 0, 1e-3);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(T().ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, KillByTargetAndDestroyingTheTargetStopIt) {
  auto& o = Obj();
  auto& image = o.AddComponent<engine::Image>();
  int done = 0;
  T().ColorTo(o, engine::Color{0, 0, 0, 1}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  T().FadeTo(o, 0.0f, 1.0f).SetEase(Ease::Linear);
  Frames(5);
  EXPECT_NEAR(image.color.r, 0.5f, 1e-3);
  // No CanvasGroup was added here, so the fade has to bring its own.
  EXPECT_NEAR(o.GetComponent<engine::CanvasGroup>()->alpha, 0.5f, 1e-3);
  // Completing jumps to the end value and still calls OnComplete, once.
  T().Kill(o, /*complete=*/true);
  EXPECT_NEAR(image.color.r, 0.0f, 1e-3);
  EXPECT_EQ(done, 1);

  auto& p = Obj();
  T().MoveXTo(p, 100, 1.0f);
  engine::Sequence seq = T().CreateSequence();
  seq.Append(T().MoveYTo(p, 100, 1.0f));
  p.Destroy();
  Frames(3);                         // would write into the freed object if the tweens lived on (ASan)
  EXPECT_EQ(T().ActiveCount(), 1u);  // the empty sequence shell runs out on its own
  // 1.3 s since the start, beyond the sequence's one second.
  Frames(10);
  EXPECT_EQ(T().ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, HandleOfAFinishedTweenDoesNothing) {
  auto& o = Obj();
  engine::TweenHandle h = T().RotateTo(o, 90, 0.1f);
  Frames(2);
  EXPECT_FALSE(h.IsActive());
  // The handle outlives its tween, so calls through it must be ignored and the rotation must stay
  // at 90.
  h.SetEase(Ease::InQuad).Kill(true);  // harmless
  EXPECT_NEAR(o.Transform().rotation, 90, 1e-3);
}

}  // namespace
