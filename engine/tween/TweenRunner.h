#pragma once
// General tweening, driven by the engine clock (game time, scaled):
//
//   auto& tweens = engine.Tweens();
//   tweens.MoveTo(panel, {0, 200}, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   tweens.FadeTo(panel, 0.0f, 0.2f).SetDelay(1.0f);
//   Sequence seq = tweens.CreateSequence();
//   seq.Append(tweens.ScaleTo(icon, {1.2f, 1.2f}, 0.1f))
//      .Append(tweens.ScaleTo(icon, {1, 1}, 0.1f))
//      .AppendInterval(0.5f).AppendCallback([] { ... }).SetLoops(-1);
//   tweens.Kill(panel);
//
// A tween starts from the property's value when it first updates (after its
// delay). Tweens of an object are killed when the object is destroyed.
// Handles are weak: using one after its tween ended does nothing.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class TweenRunner;

enum class LoopMode {
  Restart,      // every loop from the start
  Yoyo,         // forwards, then backwards, ...
  Incremental,  // each loop continues from where the last one ended
};

namespace detail {
struct TweenCore;
}

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : m_core(std::move(core)) {}

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  // count -1 = forever; count 1 = once (the default).
  TweenHandle& SetLoops(int count, LoopMode mode = LoopMode::Restart);
  // Uses unscaled time (runs during a time-scale pause).
  TweenHandle& SetUnscaled(bool unscaled = true);
  // Animates from this value towards the end value (instead of the current).
  TweenHandle& From(float value);
  TweenHandle& From(Vector2 value);
  TweenHandle& From(Color value);
  TweenHandle& OnComplete(std::function<void()> fn);
  TweenHandle& OnUpdate(std::function<void()> fn);

  // Stops it; with complete, jumps to the end value and calls OnComplete.
  void Kill(bool complete = false);
  void Pause();
  void Play();
  [[nodiscard]] bool IsActive() const;
  [[nodiscard]] float Duration() const;  // one loop, without delay
  [[nodiscard]] std::weak_ptr<detail::TweenCore> Core() const { return m_core; }

 private:
  std::weak_ptr<detail::TweenCore> m_core;
};

// A timeline of tweens, intervals and callbacks, played as one tween.
class Sequence {
 public:
  Sequence() = default;
  Sequence(TweenRunner* runner, std::weak_ptr<detail::TweenCore> core)
      : m_runner(runner), m_core(std::move(core)) {}

  // After everything so far.
  Sequence& Append(TweenHandle tween);
  // Starting together with the last appended element.
  Sequence& Join(TweenHandle tween);
  // At a fixed time from the sequence start.
  Sequence& Insert(float atSeconds, TweenHandle tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& SetLoops(int count, LoopMode mode = LoopMode::Restart);
  Sequence& SetDelay(float seconds);
  Sequence& OnComplete(std::function<void()> fn);
  [[nodiscard]] TweenHandle Handle() const { return TweenHandle(m_core); }
  void Kill(bool complete = false) { Handle().Kill(complete); }

 private:
  TweenRunner* m_runner = nullptr;
  std::weak_ptr<detail::TweenCore> m_core;
};

class TweenRunner {
 public:
  TweenRunner();
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // Position = RectTransform.anchoredPosition.
  TweenHandle MoveTo(GameObject& target, Vector2 to, float seconds);
  TweenHandle MoveXTo(GameObject& target, float to, float seconds);
  TweenHandle MoveYTo(GameObject& target, float to, float seconds);
  TweenHandle ScaleTo(GameObject& target, Vector2 to, float seconds);
  // Rotation z, degrees (counter-clockwise).
  TweenHandle RotateTo(GameObject& target, float degrees, float seconds);
  TweenHandle SizeTo(GameObject& target, Vector2 to, float seconds);
  // Opacity: the object's CanvasGroup alpha (one is added when missing).
  TweenHandle FadeTo(GameObject& target, float alpha, float seconds);
  // Colour / colour alpha of the object's Graphic (Image or Text).
  TweenHandle ColorTo(GameObject& target, Color to, float seconds);
  TweenHandle GraphicFadeTo(GameObject& target, float alpha, float seconds);
  // Any float: get reads the start value, set applies each value.
  TweenHandle Value(GameObject* target, std::function<float()> get, std::function<void(float)> set, float to,
                    float seconds);

  Sequence CreateSequence(GameObject* target = nullptr);

  // Kills every tween of the object (with complete: jumps to the end values
  // and calls their OnComplete).
  void Kill(const GameObject& target, bool complete = false);
  void KillAll();
  [[nodiscard]] std::size_t ActiveCount() const;
  [[nodiscard]] std::size_t CountFor(const GameObject& target) const;

  // Engine: advance by the frame's scaled and unscaled deltas.
  void Update(float deltaSeconds, float unscaledDeltaSeconds);

 private:
  friend class Sequence;
  TweenHandle Add(std::shared_ptr<detail::TweenCore> core);
  void Remove(const std::shared_ptr<detail::TweenCore>& core);  // moved into a sequence
  std::vector<std::shared_ptr<detail::TweenCore>> m_tweens;
  std::vector<std::shared_ptr<detail::TweenCore>> m_added;
  bool m_updating = false;
};

}  // namespace engine
