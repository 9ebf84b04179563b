/*
 * Animates one property of an object through a component that writes a new value on each update
 * while it runs. A starter finds the running component for that object and type or adds one, fills
 * in its fields and then restarts it, which writes the first value at once. Update turns the clock
 * into a fraction of the duration, and Apply maps the eased fraction to the property. The running
 * flag ties these together, because lookups see only components that have it set. Fields must be
 * filled in before the restart, which computes the end time and reads the values.
 */
#include "engine/tween/Tween.h"

#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

bool IsColourType(TweenType t) {
  return t == TweenType::ColourGraphic || t == TweenType::ColourMaterial;
}

// A component whose tween has stopped or finished is not reused even if it is still attached,
// because Find skips it; the object then gets a new one.
Tween* Prepare(GameObject& target, TweenType type) {
  if (!target.GetEngine()) {
    wslog::Warning("[Tween] ", target.Name(), " is not in a live scene; tween not started");
    return nullptr;
  }
  if (Tween* running = Tween::Find(target, type)) return running;
  return &target.AddComponent<Tween>();
}

}  // namespace

// Each style maps 0 to 0 and 1 to 1, so the tween begins and ends on its exact values whichever is
// used. At t = 0.5 Linear gives 0.5, EaseIn 0.125 and EaseOut 1 - 0.125 = 0.875.
float Tween::Evaluate(TweenStyle style, float t) {
  switch (style) {
    case TweenStyle::Linear:
      return t;
    case TweenStyle::EaseIn:
      return t * t * t;
    case TweenStyle::EaseOut: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
  }
  // Reached only by a style value outside the enum, which then moves linearly.
  return t;
}

Tween* Tween::StartTween(GameObject& target, TweenType type, TweenStyle style, float from, float to,
                         std::int64_t durationMs, LoopType loop, FinishCallback finished,
                         bool useRectTransform, bool useLocal) {
  Tween* tween = Prepare(target, type);
  if (!tween) return nullptr;
  tween->type = type;
  tween->style = style;
  tween->fromValue = from;
  tween->toValue = to;
  // A negative duration becomes 0, so endTime equals startTime and the next Update already treats
  // the time as up.
  tween->duration = durationMs < 0 ? 0 : durationMs;
  tween->loopType = loop;
  tween->useRectTransform = useRectTransform;
  tween->useLocal = useLocal;
  // A reused tween may still hold the curve of its last run, which would override the style. A
  // caller can set a curve on the returned tween, but the first value has then already been
  // written with the style.
  tween->animationCurve = nullptr;
  // On a reused tween this drops the earlier callback without calling it.
  tween->finishCallback = std::move(finished);
  tween->Restart(tween->GetClock().SystemTimeMs());
  return tween;
}

Tween* Tween::StartColourTween(GameObject& target, TweenType type, TweenStyle style, Color from, Color to,
                               std::int64_t durationMs, LoopType loop, FinishCallback finished) {
  // Float types are refused because Apply would read fromValue and toValue for them, which this
  // starter does not set.
  if (!IsColourType(type)) {
    wslog::Warning("[Tween] StartColourTween needs a colour type");
    return nullptr;
  }
  Tween* tween = Prepare(target, type);
  if (!tween) return nullptr;
  tween->type = type;
  tween->style = style;
  tween->fromColour = from;
  tween->toColour = to;
  tween->duration = durationMs < 0 ? 0 : durationMs;
  tween->loopType = loop;
  tween->animationCurve = nullptr;
  tween->finishCallback = std::move(finished);
  tween->Restart(tween->GetClock().SystemTimeMs());
  return tween;
}

// The two position starters leave useRectTransform at its default, so they move anchoredPosition.
Tween* Tween::PositionX(GameObject& t, TweenStyle s, float from, float to, std::int64_t ms, LoopType loop,
                        FinishCallback finished) {
  return StartTween(t, TweenType::PositionX, s, from, to, ms, loop, std::move(finished));
}
Tween* Tween::PositionY(GameObject& t, TweenStyle s, float from, float to, std::int64_t ms, LoopType loop,
                        FinishCallback finished) {
  return StartTween(t, TweenType::PositionY, s, from, to, ms, loop, std::move(finished));
}
Tween* Tween::ScaleX(GameObject& t, TweenStyle s, float from, float to, std::int64_t ms, LoopType loop,
                     FinishCallback finished) {
  return StartTween(t, TweenType::ScaleX, s, from, to, ms, loop, std::move(finished));
}
Tween* Tween::ScaleY(GameObject& t, TweenStyle s, float from, float to, std::int64_t ms, LoopType loop,
                     FinishCallback finished) {
  return StartTween(t, TweenType::ScaleY, s, from, to, ms, loop, std::move(finished));
}
Tween* Tween::RotateZ(GameObject& t, TweenStyle s, float from, float to, std::int64_t ms, LoopType loop,
                      FinishCallback finished) {
  return StartTween(t, TweenType::RotateZ, s, from, to, ms, loop, std::move(finished));
}
Tween* Tween::Width(GameObject& t, TweenStyle s, float from, float to, std::int64_t ms, LoopType loop,
                    FinishCallback finished) {
  return StartTween(t, TweenType::RectTransformWidth, s, from, to, ms, loop, std::move(finished));
}
Tween* Tween::Height(GameObject& t, TweenStyle s, float from, float to, std::int64_t ms, LoopType loop,
                     FinishCallback finished) {
  return StartTween(t, TweenType::RectTransformHeight, s, from, to, ms, loop, std::move(finished));
}
Tween* Tween::CanvasGroupAlpha(GameObject& t, TweenStyle s, float from, float to, std::int64_t ms,
                               LoopType loop, FinishCallback finished) {
  return StartTween(t, TweenType::CanvaGroup, s, from, to, ms, loop, std::move(finished));
}
Tween* Tween::Colour(GameObject& t, TweenStyle s, Color from, Color to, std::int64_t ms, LoopType loop,
                     FinishCallback finished) {
  return StartColourTween(t, TweenType::ColourGraphic, s, from, to, ms, loop, std::move(finished));
}

Tween* Tween::Find(const GameObject& target, TweenType type) {
  for (Tween* t : target.GetComponents<Tween>())
    if (t->m_running && t->type == type) return t;
  return nullptr;
}

// The property keeps the value last written, and finishCallback is not called.
void Tween::Stop(GameObject& target, TweenType type) {
  if (Tween* t = Find(target, type)) {
    t->m_running = false;
    t->Destroy();
  }
}

void Tween::StopAll(GameObject& target) {
  for (Tween* t : target.GetComponents<Tween>()) {
    t->m_running = false;
    t->Destroy();
  }
}

// Writing f(0) here shows the start value without waiting for the next Update. A curve is asked as
// well, since it need not return 0 for 0.
void Tween::Restart(std::int64_t now) {
  startTime = now;
  endTime = now + duration;
  m_running = true;
  Apply(animationCurve ? animationCurve(0.0f) : Evaluate(style, 0.0f));
}

// f is not clamped, so a curve may overshoot the end value. From -150 to 0 with f = 0.875 gives
// -150 + 150 * 0.875 = -18.75.
void Tween::Apply(float f) {
  GameObject& o = GetGameObject();
  RectTransform& rt = o.Transform();
  if (IsColourType(type)) {
    if (auto* g = o.GetComponent<Graphic>()) g->color = Color::Lerp(fromColour, toColour, f);
    return;
  }
  const float v = fromValue + (toValue - fromValue) * f;
  // Sets one axis and keeps the other, so an X and a Y tween can run on the same object together.
  auto setPosition = [&](int axis) {
    if (useRectTransform) {
      (axis == 0 ? rt.anchoredPosition.x : rt.anchoredPosition.y) = v;
      return;
    }
    Vector2 p = useLocal ? rt.LocalPosition() : rt.WorldPosition();
    (axis == 0 ? p.x : p.y) = v;
    if (useLocal)
      rt.SetLocalPosition(p);
    else
      rt.SetWorldPosition(p);
  };
  switch (type) {
    case TweenType::PositionX:
      setPosition(0);
      break;
    case TweenType::PositionY:
      setPosition(1);
      break;
    case TweenType::PositionZ:
      rt.localPositionZ = v;
      break;
    case TweenType::ScaleX:
      rt.localScale.x = v;
      break;
    case TweenType::ScaleY:
      rt.localScale.y = v;
      break;
    case TweenType::ScaleZ:
      break;  // flat objects: nothing to scale
    case TweenType::RotateX:
      rt.rotationXY.x = v;
      break;
    case TweenType::RotateY:
      rt.rotationXY.y = v;
      break;
    // These types share one field but are distinct to Find, so starting one does not replace
    // another that is running.
    case TweenType::RotateZ:
    case TweenType::Rotation:
    case TweenType::RotationPoint:
      rt.rotation = v;
      break;
    case TweenType::PivotX:
      rt.pivot.x = v;
      break;
    case TweenType::PivotY:
      rt.pivot.y = v;
      break;
    case TweenType::RectTransformWidth: {
      Vector2 s = rt.Size();
      s.x = v;
      rt.SetSize(s);
      break;
    }
    case TweenType::RectTransformHeight: {
      Vector2 s = rt.Size();
      s.y = v;
      rt.SetSize(s);
      break;
    }
    case TweenType::CanvaGroup:
      // The first Apply runs inside the starter, so a missing group is added there and not at the
      // first Update.
      o.GetOrAddComponent<CanvasGroup>().alpha = v;
      break;
    case TweenType::ColourGraphic:
    case TweenType::ColourMaterial:
      break;  // handled above
  }
}

void Tween::Update() {
  if (!m_running) return;
  const std::int64_t now = GetClock().SystemTimeMs();
  if (now >= endTime) {
    switch (loopType) {
      case LoopType::None:
        Finish();
        return;
      case LoopType::Reset:
        // The new loop is timed from now, not from endTime. A 400 ms tween started at 1000 and
        // updated at 1410 next runs from 1410 to 1810.
        Restart(now);
        return;
      case LoopType::Reverse:
        // After the swap f(0) yields the old end value, so with a style the direction turns
        // without a jump.
        std::swap(fromValue, toValue);
        std::swap(fromColour, toColour);
        Restart(now);
        return;
    }
  }
  // The guard keeps a zero duration from dividing by zero.
  const float t = duration > 0 ? static_cast<float>(now - startTime) / static_cast<float>(duration) : 1.0f;
  Apply(animationCurve ? animationCurve(t) : Evaluate(style, t));
}

// Writes the end value itself, since an Update rarely falls exactly on endTime. The styles all
// reach 1 at the end, so only a curve has to be evaluated.
void Tween::Finish() {
  Apply(animationCurve ? animationCurve(1.0f) : 1.0f);
  // Cleared before the callback, so that a callback starting the same type on this object gets a
  // new component and not the one being destroyed.
  m_running = false;
  Destroy();
  if (finishCallback) {
    // The callback runs from a local, so it stays alive during the call even if finishCallback is
    // assigned meanwhile.
    FinishCallback callback = std::move(finishCallback);
    finishCallback = nullptr;
    callback(GetGameObject());
  }
}

}  // namespace engine
