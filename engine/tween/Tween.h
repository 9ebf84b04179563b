#pragma once
// The game's own property animation. A Tween animates one property of one
// object, timed by the system clock in milliseconds:
//   value = from + (to - from) * f(t),  t = (now - startTime) / duration
//   f: the curve if one is set, else Linear t, EaseIn t^3, EaseOut 1-(1-t)^3.
// At most one tween per object and type runs: starting a type that already
// runs on the object reuses that tween, overwrites its values and restarts
// it. When the time is up: None sets the final value, removes the tween and
// then calls finishCallback; Reset starts again from fromValue; Reverse
// starts again with from and to swapped.
//
//   Tween::PositionY(item, TweenStyle::EaseOut, -150, 0, 400);
//   Tween::CanvasGroupAlpha(panel, TweenStyle::Linear, 0, 1, 300, LoopType::None,
//                           [](GameObject& o) { ... });

#include <cstdint>
#include <functional>

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class TweenType {
  PositionX = 0,
  PositionY = 1,
  PositionZ = 2,
  ScaleX = 3,
  ScaleY = 4,
  ScaleZ = 5,
  RotateX = 6,
  RotateY = 7,
  RotateZ = 8,
  Rotation = 9,
  RotationPoint = 10,
  ColourGraphic = 11,
  ColourMaterial = 12,
  PivotX = 13,
  PivotY = 14,
  RectTransformWidth = 15,
  RectTransformHeight = 16,
  CanvaGroup = 17,  // opacity
};

enum class TweenStyle { Linear = 0, EaseIn = 1, EaseOut = 2 };

enum class LoopType { None = 0, Reset = 1, Reverse = 2 };

class Tween : public Behaviour {
 public:
  using FinishCallback = std::function<void(GameObject&)>;

  TweenType type = TweenType::PositionX;
  TweenStyle style = TweenStyle::Linear;
  std::int64_t duration = 0;   // ms
  std::int64_t startTime = 0;  // ms of the system clock
  std::int64_t endTime = 0;    // ms of the system clock
  LoopType loopType = LoopType::None;
  bool useRectTransform = true;  // positions are anchoredPosition (else local / world position)
  bool useLocal = true;          // with useRectTransform off: local position, else world position
  float fromValue = 0.0f;
  float toValue = 0.0f;
  Color fromColour;
  Color toColour;
  std::function<float(float)> animationCurve;  // optional, replaces the style
  FinishCallback finishCallback;

  // Starts (or restarts) the object's tween of `type`. Null (logged) when
  // the object is not in a live scene. RotationPoint rotates about the
  // pivot like RotateZ; x/y rotations and z positions are kept but not drawn.
  static Tween* StartTween(GameObject& target, TweenType type, TweenStyle style, float from, float to,
                           std::int64_t durationMs, LoopType loop = LoopType::None,
                           FinishCallback finished = {}, bool useRectTransform = true, bool useLocal = true);
  static Tween* StartColourTween(GameObject& target, TweenType type, TweenStyle style, Color from, Color to,
                                 std::int64_t durationMs, LoopType loop = LoopType::None,
                                 FinishCallback finished = {});

  // Convenience starters.
  static Tween* PositionX(GameObject& t, TweenStyle s, float from, float to, std::int64_t ms,
                          LoopType loop = LoopType::None, FinishCallback finished = {});
  static Tween* PositionY(GameObject& t, TweenStyle s, float from, float to, std::int64_t ms,
                          LoopType loop = LoopType::None, FinishCallback finished = {});
  static Tween* ScaleX(GameObject& t, TweenStyle s, float from, float to, std::int64_t ms,
                       LoopType loop = LoopType::None, FinishCallback finished = {});
  static Tween* ScaleY(GameObject& t, TweenStyle s, float from, float to, std::int64_t ms,
                       LoopType loop = LoopType::None, FinishCallback finished = {});
  static Tween* RotateZ(GameObject& t, TweenStyle s, float from, float to, std::int64_t ms,
                        LoopType loop = LoopType::None, FinishCallback finished = {});
  static Tween* Width(GameObject& t, TweenStyle s, float from, float to, std::int64_t ms,
                      LoopType loop = LoopType::None, FinishCallback finished = {});
  static Tween* Height(GameObject& t, TweenStyle s, float from, float to, std::int64_t ms,
                       LoopType loop = LoopType::None, FinishCallback finished = {});
  // Opacity of the object's CanvasGroup (added when missing).
  static Tween* CanvasGroupAlpha(GameObject& t, TweenStyle s, float from, float to, std::int64_t ms,
                                 LoopType loop = LoopType::None, FinishCallback finished = {});
  // Colour of the object's Graphic (Image or Text).
  static Tween* Colour(GameObject& t, TweenStyle s, Color from, Color to, std::int64_t ms,
                       LoopType loop = LoopType::None, FinishCallback finished = {});

  // The running tween of that type on the object, or null.
  [[nodiscard]] static Tween* Find(const GameObject& target, TweenType type);
  // Stops (without finishing) the object's tween of that type / all its tweens.
  static void Stop(GameObject& target, TweenType type);
  static void StopAll(GameObject& target);

  // f(t) for a style (t in [0, 1]).
  [[nodiscard]] static float Evaluate(TweenStyle style, float t);

  [[nodiscard]] bool IsRunning() const { return m_running; }
  void Update() override;

 private:
  void Restart(std::int64_t now);
  void Apply(float f);
  void Finish();
  bool m_running = false;
};

}  // namespace engine
