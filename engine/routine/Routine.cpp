/*
 * Holds the coroutine's side of waiting. Each co_await stores a description of the wait in the
 * promise and suspends; no clock is read here, since the scheduler turns the description into a
 * deadline. A Routine owns its coroutine frame until it is moved from or released.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "core/Log.h"

namespace engine {

// Rethrows the current exception to get at its text. Since nothing leaves this function, the
// coroutine goes on to its final suspend and reports done.
void Routine::promise_type::unhandled_exception() {
  failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    wslog::Error("[Scheduler] A routine ended with an exception: ", e.what());
  } catch (...) {
    wslog::Error("[Scheduler] A routine ended with an unknown exception");
  }
}

namespace {
Routine::Wait MakeWait(Routine::Wait::Kind kind, float seconds = 0.0f, std::function<bool()> condition = {}) {
  Routine::Wait w;
  w.kind = kind;
  w.seconds = seconds;
  w.condition = std::move(condition);
  return w;
}
}  // namespace

using Kind = Routine::Wait::Kind;

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds w) {
  wait = MakeWait(Kind::Seconds, w.seconds);
  return {*this};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitSecondsRealtime w) {
  wait = MakeWait(Kind::Realtime, w.seconds);
  return {*this};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  wait = MakeWait(Kind::Until, 0.0f, std::move(w.condition));
  return {*this};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
  wait = MakeWait(Kind::While, 0.0f, std::move(w.condition));
  return {*this};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
  wait = MakeWait(Kind::EndOfFrame);
  return {*this};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForNextFrame) {
  wait = MakeWait(Kind::NextFrame);
  return {*this};
}
// Passes only the handle; the frame still belongs to the awaited Routine object.
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return {*this, child.GetHandle()};
}

// Links both ways: child leads the scheduler down to the routine that really waits, parent leads
// it back up. Skipped when the child has already finished.
void Routine::promise_type::ChildAwaiter::await_suspend(Handle self) const noexcept {
  promise.wait = MakeWait(Kind::Child);
  promise.child = child;
  child.promise().parent = self;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  // Without this test a self-move would destroy the frame it is meant to keep.
  if (this != &o) {
    if (m_handle) m_handle.destroy();
    m_handle = std::exchange(o.m_handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (m_handle) m_handle.destroy();
}

}  // namespace engine
