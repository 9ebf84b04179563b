/*
 * Advances tweens by frame deltas and places them by their elapsed time, not by adding small steps
 * to the property. A value tween reads its start through a getter and writes up to four floats
 * through a setter, while a sequence is a tween that positions its children on its own timeline.
 * The runner's lists own the tweens, and one that joins a sequence passes to that sequence. Ending
 * a tween sets a killed flag, and Update drops flagged tweens after its loop. A child's delay and
 * loops must be set before it joins, because its length is read then.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

using Values = std::array<float, 4>;

namespace detail {

// One record serves both kinds, told apart by isSequence. A runner list or a parent sequence holds
// it by shared pointer and handles hold it weakly, so a handle expires once the owner lets go.
struct TweenCore {
  GameObject* target = nullptr;
  float duration = 0.0f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1 forever
  LoopMode mode = LoopMode::Restart;
  bool unscaled = false;
  bool paused = false;
  bool killed = false;
  bool started = false;
  bool completed = false;
  double time = 0.0;  // since start, delay included
  std::function<void()> onComplete;
  std::function<void()> onUpdate;

  // A value tween.
  Values from{}, to{}, end{};
  // Set by From, so that Begin keeps the given value and does not read the property.
  bool explicitFrom = false;
  // Slots that a property does not need are 0 in both from and to, so they stay 0 and the setter
  // ignores them.
  std::function<Values()> get;
  std::function<void(const Values&)> set;

  // A sequence.
  struct Child {
    float at = 0.0f;
    std::shared_ptr<TweenCore> tween;  // or
    std::function<void()> callback;
  };
  bool isSequence = false;
  std::vector<Child> children;
  float cursor = 0.0f;      // end of the appended part
  float lastStart = 0.0f;   // start of the last appended element
  // The initial -1 lies before any valid start, so a callback placed at 0 still fires on the first
  // step.
  float lastLocal = -1.0f;  // sequence time at the previous step (callbacks)
  int lastLoop = 0;

  [[nodiscard]] float LoopDuration() const { return duration; }
  // Delay plus all loops; a forever tween counts one loop inside a sequence.
  [[nodiscard]] float FullDuration() const {
    // With a delay of 0.5, a duration of 2 and 3 loops this is 6.5; with loops at -1 it is 2.5.
    return delay + duration * static_cast<float>(std::max(1, loops));
  }

  // Runs once, at the first step past the delay. Later loops reuse the same start value, and a
  // tween chained after another on the same property starts from where that one left it.
  void Begin() {
    started = true;
    if (!isSequence && get && !explicitFrom) from = get();
    end = to;
  }

  void ApplyValue(float t, int loopIndex) {
    if (!set) return;
    // Odd loops feed 1 - t to the ease, which retraces the forward motion exactly.
    bool backwards = mode == LoopMode::Yoyo && (loopIndex % 2 == 1);
    const float f = Evaluate(ease, backwards ? 1.0f - t : t);
    Values v{};
    for (int i = 0; i < 4; ++i) {
      const float span = to[i] - from[i];
      // Each Incremental loop shifts the base by one span. From 0 to 10, loop index 2 with f = 0.5
      // gives 20 + 5 = 25.
      const float base = from[i] + (mode == LoopMode::Incremental ? span * loopIndex : 0.0f);
      v[i] = base + span * f;
    }
    set(v);
  }

  // Children are placed in the order they were added, and a forward pass keeps setting finished
  // ones to their end value. When two drive the same property, the later one in the list therefore
  // wins. Their own time, paused and unscaled fields play no part here.
  void ApplySequence(float local, bool backwards) {
    const float s = backwards ? duration - local : local;
    const float prev = lastLocal;
    for (auto& c : children) {
      if (c.tween) {
        if (c.tween->killed) continue;
        const float childTime = s - c.at;
        // Playing backwards, a child whose start has been passed is held at its start value.
        // Without the clamp GotoTime would return early and leave it at whatever the last step
        // wrote.
        if (backwards)
          c.tween->GotoTime(std::max(childTime, c.tween->delay), true);
        else
          c.tween->GotoTime(childTime, true);
      } else if (c.callback && !backwards && prev < c.at && s >= c.at) {
        // Fires on the one step that crosses its time. For a callback at 1.0, steps at 0.98 and
        // 1.02 fire it on the second, and the next step starts from 1.02 and does not.
        auto cb = c.callback;
        cb();
      }
    }
    lastLocal = s;
  }

  // Positions the tween at `t` seconds after its start (delay included).
  void GotoTime(float t, bool inSequence) {
    // Returning before Begin means the start value is not read during the delay.
    if (t < delay) return;
    if (!started) Begin();
    const float lt = t - delay;
    int loopIndex = 0;
    float innerTime = 0.0f;  // seconds into the current loop
    // A sequence needs a finite length, so an endless child plays a single loop there.
    const int effectiveLoops = inSequence ? std::max(1, loops) : loops;
    // A zero duration cannot be divided into loops, so the tween goes straight to the end of its
    // last loop, or of loop 0 when endless.
    if (duration <= 0.0f) {
      loopIndex = effectiveLoops < 0 ? 0 : effectiveLoops - 1;
    } else if (effectiveLoops >= 0 && lt >= duration * effectiveLoops) {
      // Stays at the end of the last loop, where the division below would give the start of one
      // loop too many. With a duration of 2 and 3 loops, 6 seconds gives loop 2 at 2 seconds. A
      // Yoyo tween with an even count thus ends on its start value.
      loopIndex = effectiveLoops - 1;
      innerTime = duration;
    } else {
      // With a duration of 2, 5 seconds gives loop 2 and 1 second into it, so t is 0.5.
      loopIndex = static_cast<int>(std::floor(lt / duration));
      innerTime = lt - loopIndex * duration;
    }
    if (isSequence) {
      if (loopIndex != lastLoop) {
        lastLoop = loopIndex;
        lastLocal = -1.0f;  // callbacks fire again in each loop
      }
      const bool backwards = mode == LoopMode::Yoyo && loopIndex % 2 == 1;
      ApplySequence(innerTime, backwards);
    } else {
      ApplyValue(duration > 0.0f ? innerTime / duration : 1.0f, loopIndex);
    }
    // Runs after the new value is set, and also for children, which come through here as well.
    if (onUpdate) onUpdate();
  }

  [[nodiscard]] bool Finished() const { return loops >= 0 && time >= FullDuration(); }

  void KillTarget(const GameObject* t, bool complete);
};

// Children are handled first and one by one, so a sequence with another target, or none, keeps
// playing and skips those that were killed. Its length does not shrink.
void TweenCore::KillTarget(const GameObject* t, bool complete) {
  for (auto& c : children)
    if (c.tween) c.tween->KillTarget(t, complete);
  if (target == t && !killed) {
    if (complete) {
      // Passing true counts an endless tween as one loop, which gives it an end to jump to.
      GotoTime(FullDuration(), true);
      if (onComplete) onComplete();
    }
    killed = true;
  }
}

}  // namespace detail

using detail::TweenCore;

// ---- TweenHandle -----------------------------------------------------------

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto c = m_core.lock()) c->ease = ease;
  return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto c = m_core.lock()) c->delay = std::max(0.0f, seconds);
  return *this;
}
TweenHandle& TweenHandle::SetLoops(int count, LoopMode mode) {
  if (auto c = m_core.lock()) {
    // Any negative count means forever, and 0 is raised to 1.
    c->loops = count < 0 ? -1 : std::max(1, count);
    c->mode = mode;
  }
  return *this;
}
TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
  if (auto c = m_core.lock()) c->unscaled = unscaled;
  return *this;
}
// Fills the first slot and zeroes the rest, so it fits tweens of a single float. On MoveTo it
// would also start y at 0; use the Vector2 overload there.
TweenHandle& TweenHandle::From(float value) {
  if (auto c = m_core.lock()) {
    c->from = {value, 0, 0, 0};
    c->explicitFrom = true;
  }
  return *this;
}
TweenHandle& TweenHandle::From(Vector2 value) {
  if (auto c = m_core.lock()) {
    c->from = {value.x, value.y, 0, 0};
    c->explicitFrom = true;
  }
  return *this;
}
TweenHandle& TweenHandle::From(Color value) {
  if (auto c = m_core.lock()) {
    c->from = {value.r, value.g, value.b, value.a};
    c->explicitFrom = true;
  }
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (auto c = m_core.lock()) c->onComplete = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
  if (auto c = m_core.lock()) c->onUpdate = std::move(fn);
  return *this;
}
// The tween is only flagged here and stays in the runner's list until an Update removes it.
void TweenHandle::Kill(bool complete) {
  auto c = m_core.lock();
  if (!c || c->killed) return;
  if (complete) {
    c->GotoTime(c->FullDuration(), true);
    // Set before the callback, so that a Kill made from inside it returns at once and cannot
    // complete the tween twice.
    c->killed = true;
    if (c->onComplete) c->onComplete();
  }
  c->killed = true;
}
void TweenHandle::Pause() {
  if (auto c = m_core.lock()) c->paused = true;
}
void TweenHandle::Play() {
  if (auto c = m_core.lock()) c->paused = false;
}
// A paused tween still counts as active. So does a sequence child that has played to its end,
// since only Kill flags it.
bool TweenHandle::IsActive() const {
  auto c = m_core.lock();
  return c && !c->killed;
}
float TweenHandle::Duration() const {
  auto c = m_core.lock();
  return c ? c->duration : 0.0f;
}

// ---- Sequence --------------------------------------------------------------

namespace {
// The length only ever grows, to the latest end of anything added.
void Grow(TweenCore& seq, float end) {
  seq.duration = std::max(seq.duration, end);
}
}  // namespace

// Appending tweens of 0.3 and 0.2 seconds places them at 0 and 0.3 and leaves the cursor at 0.5.
// An expired handle is ignored, and so is the sequence itself, which would otherwise contain
// itself.
Sequence& Sequence::Append(TweenHandle tween) {
  auto seq = m_core.lock();
  auto child = tween.Core().lock();
  if (!seq || !child || child == seq) return *this;
  // Takes the child off the runner's lists, so that it is not advanced both by the runner and by
  // the sequence.
  if (m_runner) m_runner->Remove(child);
  seq->lastStart = seq->cursor;
  seq->children.push_back({seq->cursor, child, {}});
  seq->cursor += child->FullDuration();
  Grow(*seq, seq->cursor);
  return *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
  auto seq = m_core.lock();
  auto child = tween.Core().lock();
  if (!seq || !child || child == seq) return *this;
  if (m_runner) m_runner->Remove(child);
  seq->children.push_back({seq->lastStart, child, {}});
  // The cursor moves only if the joined tween outlasts what is there. With lastStart at 0.3 and
  // the cursor at 0.5, joining 0.6 seconds moves it to 0.9, while joining 0.1 leaves it.
  seq->cursor = std::max(seq->cursor, seq->lastStart + child->FullDuration());
  Grow(*seq, seq->cursor);
  return *this;
}

// Leaves cursor and lastStart alone, so a later Append ignores the inserted tween and may overlap
// it, though the sequence still lasts until its end.
Sequence& Sequence::Insert(float atSeconds, TweenHandle tween) {
  auto seq = m_core.lock();
  auto child = tween.Core().lock();
  if (!seq || !child || child == seq) return *this;
  if (m_runner) m_runner->Remove(child);
  atSeconds = std::max(0.0f, atSeconds);
  seq->children.push_back({atSeconds, child, {}});
  Grow(*seq, atSeconds + child->FullDuration());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto seq = m_core.lock()) {
    // The gap counts as an appended element, so a Join after it starts together with the gap.
    seq->lastStart = seq->cursor;
    seq->cursor += std::max(0.0f, seconds);
    Grow(*seq, seq->cursor);
  }
  return *this;
}

// Takes no time and does not move lastStart, so a following Join still lines up with the element
// before the callback.
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto seq = m_core.lock()) seq->children.push_back({seq->cursor, nullptr, std::move(fn)});
  return *this;
}

Sequence& Sequence::SetLoops(int count, LoopMode mode) {
  Handle().SetLoops(count, mode);
  return *this;
}
Sequence& Sequence::SetDelay(float seconds) {
  Handle().SetDelay(seconds);
  return *this;
}
Sequence& Sequence::OnComplete(std::function<void()> fn) {
  Handle().OnComplete(std::move(fn));
  return *this;
}

// ---- TweenRunner -----------------------------------------------------------

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

// Tweens added during Update wait in m_added, so they are not advanced in the frame that created
// them.
TweenHandle TweenRunner::Add(std::shared_ptr<TweenCore> core) {
  TweenHandle handle(core);
  (m_updating ? m_added : m_tweens).push_back(std::move(core));
  return handle;
}

// Looks in both lists, because a child created during Update is still waiting in m_added.
void TweenRunner::Remove(const std::shared_ptr<TweenCore>& core) {
  std::erase(m_tweens, core);
  std::erase(m_added, core);
}

namespace {

std::shared_ptr<TweenCore> MakeValueTween(GameObject* target, float seconds, int dims, Values to,
                                          std::function<Values()> get,
                                          std::function<void(const Values&)> set) {
  auto core = std::make_shared<TweenCore>();
  core->target = target;
  core->duration = std::max(0.0f, seconds);
  core->to = to;
  (void)dims;
  core->get = std::move(get);
  core->set = std::move(set);
  return core;
}

}  // namespace

// The lambdas hold a plain pointer to the target, so the tween must be killed before the object
// goes away. The same holds for the other property tweens below.
TweenHandle TweenRunner::MoveTo(GameObject& target, Vector2 to, float seconds) {
  GameObject* t = &target;
  return Add(MakeValueTween(
      t, seconds, 2, {to.x, to.y, 0, 0},
      [t] {
        return Values{t->Transform().anchoredPosition.x, t->Transform().anchoredPosition.y, 0, 0};
      },
      [t](const Values& v) {
        t->Transform().anchoredPosition = {v[0], v[1]};
      }));
}

// Touches x alone, so it can run alongside MoveYTo without overwriting it.
TweenHandle TweenRunner::MoveXTo(GameObject& target, float to, float seconds) {
  GameObject* t = &target;
  return Add(MakeValueTween(
      t, seconds, 1, {to, 0, 0, 0},
      [t] {
        return Values{t->Transform().anchoredPosition.x, 0, 0, 0};
      },
      [t](const Values& v) { t->Transform().anchoredPosition.x = v[0]; }));
}

TweenHandle TweenRunner::MoveYTo(GameObject& target, float to, float seconds) {
  GameObject* t = &target;
  return Add(MakeValueTween(
      t, seconds, 1, {to, 0, 0, 0},
      [t] {
        return Values{t->Transform().anchoredPosition.y, 0, 0, 0};
      },
      [t](const Values& v) { t->Transform().anchoredPosition.y = v[0]; }));
}

TweenHandle TweenRunner::ScaleTo(GameObject& target, Vector2 to, float seconds) {
  GameObject* t = &target;
  return Add(MakeValueTween(
      t, seconds, 2, {to.x, to.y, 0, 0},
      [t] {
        return Values{t->Transform().localScale.x, t->Transform().localScale.y, 0, 0};
      },
      [t](const Values& v) {
        t->Transform().localScale = {v[0], v[1]};
      }));
}

// Blends the plain number and does not look for the shorter way round: from 350 to 10 it turns
// back through 340 degrees.
TweenHandle TweenRunner::RotateTo(GameObject& target, float degrees, float seconds) {
  GameObject* t = &target;
  return Add(MakeValueTween(
      t, seconds, 1, {degrees, 0, 0, 0},
      [t] {
        return Values{t->Transform().rotation, 0, 0, 0};
      },
      [t](const Values& v) { t->Transform().rotation = v[0]; }));
}

TweenHandle TweenRunner::SizeTo(GameObject& target, Vector2 to, float seconds) {
  GameObject* t = &target;
  return Add(MakeValueTween(
      t, seconds, 2, {to.x, to.y, 0, 0},
      [t] {
        const Vector2 s = t->Transform().Size();
        return Values{s.x, s.y, 0, 0};
      },
      [t](const Values& v) {
        t->Transform().SetSize({v[0], v[1]});
      }));
}

// The group is added at the call, even when the fade itself is delayed. It is looked up again on
// every step, so removing it later makes the tween write nothing.
TweenHandle TweenRunner::FadeTo(GameObject& target, float alpha, float seconds) {
  GameObject* t = &target;
  (void)t->GetOrAddComponent<CanvasGroup>();
  return Add(MakeValueTween(
      t, seconds, 1, {alpha, 0, 0, 0},
      [t] {
        auto* g = t->GetComponent<CanvasGroup>();
        return Values{g ? g->alpha : 1.0f, 0, 0, 0};
      },
      [t](const Values& v) {
        if (auto* g = t->GetComponent<CanvasGroup>()) g->alpha = v[0];
      }));
}

TweenHandle TweenRunner::ColorTo(GameObject& target, Color to, float seconds) {
  GameObject* t = &target;
  // The tween is still created without a Graphic. It changes nothing, but takes its time and calls
  // OnComplete.
  if (!t->GetComponent<Graphic>())
    wslog::Warning("[TweenRunner] ColorTo: ", t->Name(), " has no Image or Text");
  return Add(MakeValueTween(
      t, seconds, 4, {to.r, to.g, to.b, to.a},
      [t] {
        auto* g = t->GetComponent<Graphic>();
        const Color c = g ? g->color : Color::White();
        return Values{c.r, c.g, c.b, c.a};
      },
      [t](const Values& v) {
        if (auto* g = t->GetComponent<Graphic>()) g->color = {v[0], v[1], v[2], v[3]};
      }));
}

// Writes only the alpha, so other code may change the red, green and blue parts meanwhile.
TweenHandle TweenRunner::GraphicFadeTo(GameObject& target, float alpha, float seconds) {
  GameObject* t = &target;
  return Add(MakeValueTween(
      t, seconds, 1, {alpha, 0, 0, 0},
      [t] {
        auto* g = t->GetComponent<Graphic>();
        return Values{g ? g->color.a : 1.0f, 0, 0, 0};
      },
      [t](const Values& v) {
        if (auto* g = t->GetComponent<Graphic>()) g->color.a = v[0];
      }));
}

TweenHandle TweenRunner::Value(GameObject* target, std::function<float()> get, std::function<void(float)> set,
                               float to, float seconds) {
  // Without both functions the returned handle is empty, and calls on it, or appending it to a
  // sequence, do nothing.
  if (!get || !set) return {};
  return Add(MakeValueTween(
      target, seconds, 1, {to, 0, 0, 0},
      [get] {
        return Values{get(), 0, 0, 0};
      },
      [set](const Values& v) { set(v[0]); }));
}

// An empty sequence has no length and would finish at the next Update, so fill it before then.
// With a null target, Kill for an object cannot match the sequence itself, only children that have
// that target.
Sequence TweenRunner::CreateSequence(GameObject* target) {
  auto core = std::make_shared<TweenCore>();
  core->isSequence = true;
  core->target = target;
  core->ease = Ease::Linear;
  std::weak_ptr<TweenCore> weak = core;
  Add(std::move(core));
  return Sequence(this, weak);
}

// Walks by index because a completion callback may add tweens, which can reallocate the list.
void TweenRunner::Kill(const GameObject& target, bool complete) {
  for (auto* list : {&m_tweens, &m_added})
    for (std::size_t i = 0; i < list->size(); ++i) (*list)[i]->KillTarget(&target, complete);
}

void TweenRunner::KillAll() {
  for (auto* list : {&m_tweens, &m_added})
    for (auto& t : *list) t->killed = true;
  // Update may be walking the list at this moment, so then the tweens are only flagged and removed
  // after its loop.
  if (!m_updating) {
    m_tweens.clear();
    m_added.clear();
  }
}

// A sequence counts as one, whatever it holds, because its children are not in these lists.
std::size_t TweenRunner::ActiveCount() const {
  std::size_t n = 0;
  for (const auto* list : {&m_tweens, &m_added})
    for (const auto& t : *list) n += t->killed ? 0 : 1;
  return n;
}

// Does not look inside sequences, whereas Kill does reach children with this target.
std::size_t TweenRunner::CountFor(const GameObject& target) const {
  std::size_t n = 0;
  for (const auto* list : {&m_tweens, &m_added})
    for (const auto& t : *list) n += (!t->killed && t->target == &target) ? 1 : 0;
  return n;
}

void TweenRunner::Update(float deltaSeconds, float unscaledDeltaSeconds) {
  m_updating = true;
  for (std::size_t i = 0; i < m_tweens.size(); ++i) {
    // The shared pointer copy keeps the tween alive for this pass even if a callback takes it off
    // the list.
    std::shared_ptr<TweenCore> t = m_tweens[i];  // callbacks may kill or add tweens
    if (t->killed || t->paused) continue;
    t->time += t->unscaled ? unscaledDeltaSeconds : deltaSeconds;
    t->GotoTime(static_cast<float>(t->time), false);
    // The step above can run callbacks that kill the tween, and it must not then be reported as
    // complete.
    if (!t->killed && t->Finished()) {
      // Flagged before the callback, so that killing the tween from inside it has no further
      // effect.
      t->killed = true;
      t->completed = true;
      if (t->onComplete) t->onComplete();
    }
  }
  m_updating = false;
  std::erase_if(m_tweens, [](const auto& t) { return t->killed; });
  // Waiting tweens join the main list now and get their first step in the next Update. Those
  // killed while waiting are dropped.
  for (auto& t : m_added)
    if (!t->killed) m_tweens.push_back(std::move(t));
  m_added.clear();
}

}  // namespace engine
