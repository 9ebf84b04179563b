/*
 * Exercises tweens that live as components on the object they animate. A static call sets the
 * start value at once and adds a component, or reuses the one already there for the same object
 * and type; frames then move the value by the elapsed milliseconds over the duration. When a tween
 * that does not loop ends, it sets the final value, calls the finish callback and removes its
 * component, so tests look it up again instead of keeping pointers past the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

using engine::LoopType;
using engine::Tween;
using engine::TweenStyle;
using engine::TweenType;

// 50 ms per frame, so frame k after starting is k * 50 ms into the tween.
class TweenTest : public enginetest::EngineFixture {
 protected:
  // Set in the constructor because gtest runs it before SetUp, so the step is in place when the
  // engine is made ready.
  TweenTest() { m_step = 0.05f; }
  engine::GameObject& Obj() { return Root().AddChild("O"); }
  static float X(engine::GameObject& o) { return o.Transform().anchoredPosition.x; }
};

TEST_F(TweenTest, StylesFollowTheirCurves) {
  struct Case {
    TweenStyle style;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    float (*f)(float);
  };
  const Case cases[] = {
      {TweenStyle::Linear, [](float t) { return t; }},
      {TweenStyle::EaseIn, [](float t) { return t * t * t; }},
      {TweenStyle::EaseOut, [](float t) { return 1.0f - std::pow(1.0f - t, 3.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    auto& o = Obj();
    ASSERT_NE(Tween::PositionX(o, c.style, 100, 300, 1000), nullptr);
    EXPECT_FLOAT_EQ(X(o), 100);     // the start value is set at once
    for (int frames : {5, 5, 5}) {  // 250, 500, 750 ms
      Frames(frames);
      // The lookup needs a running tween; 750 ms of 1000 keeps it alive through the last pass.
      const float t = static_cast<float>(E().GetClock().SystemTimeMs() -
                                         Tween::Find(o, TweenType::PositionX)->startTime) /
                      1000.0f;
      EXPECT_NEAR(X(o), 100 + 200 * c.f(t), 1e-2);
    }
    // The loop took its time from the tween itself; this line also proves that 15 frames really
    // came to 750 ms.
    EXPECT_NEAR(X(o), 100 + 200 * c.f(0.75f), 1e-2);
    o.Destroy();
    Frames(1);
  }
}

TEST_F(TweenTest, LoopTypesAtTheEndOfTheDuration) {
  struct Case {
    LoopType loop;
    std::vector<float> xs;  // after frames 3, 4, 5 (150, 200, 250 ms) of a 200 ms 0 -> 100 tween
    bool stillRunning;
  };
  // At exactly 200 ms Reset is already back at 0, while Reverse shows 100 before it turns. 50 ms
  // later they are at 25 and 75.
  const Case cases[] = {
      {LoopType::None, {75, 100, 100}, false},
      {LoopType::Reset, {75, 0, 25}, true},
      {LoopType::Reverse, {75, 100, 75}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.loop));
    auto& o = Obj();
    int finished = 0;
    Tween::PositionX(o, TweenStyle::Linear, 0, 100, 200, c.loop, [&](engine::GameObject& g) {
      EXPECT_EQ(&g, &o);
      EXPECT_FLOAT_EQ(X(g), 100);  // the final value is set before the callback
      ++finished;
    });
    Frames(3);
    for (float x : c.xs) {
      EXPECT_NEAR(X(o), x, 1e-3);
      Frames(1);
    }
    // Looping tweens do not report a finish at the end of each round.
    EXPECT_EQ(finished, c.stillRunning ? 0 : 1);
    EXPECT_EQ(Tween::Find(o, TweenType::PositionX) != nullptr, c.stillRunning);
    if (!c.stillRunning) {
      EXPECT_EQ(o.GetComponent<Tween>(), nullptr);  // removed
    }
    o.Destroy();
    Frames(1);
  }
}

TEST_F(TweenTest, OneTweenPerObjectAndType) {
  auto& o = Obj();
  Tween* first = Tween::PositionX(o, TweenStyle::Linear, 0, 100, 1000);
  Frames(10);
  Tween* second = Tween::PositionX(o, TweenStyle::Linear, 500, 600, 100);
  // One component per type means two tweens cannot fight over the same value, and callers may see
  // an earlier pointer take on new values.
  EXPECT_EQ(first, second);  // reused, restarted with the new values
  EXPECT_FLOAT_EQ(X(o), 500);
  Tween* scale = Tween::ScaleX(o, TweenStyle::Linear, 1, 2, 100);
  EXPECT_NE(scale, second);
  EXPECT_EQ(o.GetComponents<Tween>().size(), 2u);
  // 100 ms, the full length of the restarted tween; the first one's 1000 ms no longer count.
  Frames(2);
  EXPECT_NEAR(X(o), 600, 1e-3);
  EXPECT_NEAR(o.Transform().localScale.x, 2, 1e-3);
}

TEST_F(TweenTest, FinishCallbackMayStartTheSameTypeAgain) {
  auto& o = Obj();
  int rounds = 0;
  // Captures itself by reference, so it must outlive the tweens that call it. The new tween starts
  // while the old one is still finishing, and the old one's removal must not take it away. The
  // third call makes rounds 3 and starts nothing.
  std::function<void(engine::GameObject&)> again = [&](engine::GameObject& g) {
    if (++rounds < 3) Tween::PositionX(g, TweenStyle::Linear, 0, 100, 100, LoopType::None, again);
  };
  Tween::PositionX(o, TweenStyle::Linear, 0, 100, 100, LoopType::None, again);
  // Three rounds of two frames need 6; the rest would show a fourth round.
  Frames(12);
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(o.GetComponent<Tween>(), nullptr);
}

TEST_F(TweenTest, OpacityColourSizeAndCurve) {
  auto& o = Obj();
  auto& image = o.AddComponent<engine::Image>();
  Tween::CanvasGroupAlpha(o, TweenStyle::Linear, 0, 1, 200);
  Tween::Colour(o, TweenStyle::Linear, engine::Color{1, 0, 0, 1}, engine::Color{0, 0, 1, 0}, 200);
  Tween::Width(o, TweenStyle::Linear, 100, 300, 200);
  Tween* curved = Tween::PositionY(o, TweenStyle::Linear, 0, 100, 200);
  // Set after the start and still in time, as no frame has run. At 100 of 200 ms t is 0.5, which
  // is not below 0.5, so the step gives 1 and y is 100, where linear would give 50.
  curved->animationCurve = [](float t) { return t < 0.5f ? 0.0f : 1.0f; };  // a step
  Frames(2);                                                                // 100 ms
  EXPECT_NEAR(o.GetComponent<engine::CanvasGroup>()->alpha, 0.5f, 1e-3);
  EXPECT_NEAR(image.color.r, 0.5f, 1e-3);
  EXPECT_NEAR(image.color.a, 0.5f, 1e-3);
  EXPECT_NEAR(o.Transform().Size().x, 200, 1e-3);
  EXPECT_NEAR(o.Transform().anchoredPosition.y, 100, 1e-3);  // the curve, not the linear style
}

TEST_F(TweenTest, NotStartedOutsideALiveScene) {
  wslog::Capture capture;
  engine::GameObject loose("Loose");
  // An object outside a scene gets no tween, so callers have to expect null.
  EXPECT_EQ(Tween::PositionX(loose, TweenStyle::Linear, 0, 1, 100), nullptr);
  EXPECT_TRUE(capture.Contains("[Tween]"));
}

}  // namespace
