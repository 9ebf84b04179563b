#pragma once
// Routines are C++20 coroutines the scheduler resumes on the main thread:
//
//   engine::Routine RetryLogin(Client& c) {
//     while (!c.LoggedIn()) {
//       c.SendLogin();
//       co_await engine::WaitSeconds{10};
//     }
//   }
//   scheduler.StartRoutine(this, RetryLogin(client));
//
// A routine runs synchronously up to its first co_await when started. It may
// co_await another Routine (that one runs to its end first). An exception
// escaping a routine is logged and ends it.

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

struct WaitSeconds {
  float seconds;  // game (scaled) time
};
struct WaitSecondsRealtime {
  float seconds;  // unscaled time
};
struct WaitUntil {
  std::function<bool()> condition;  // checked once per frame
};
struct WaitWhile {
  std::function<bool()> condition;
};
struct WaitForEndOfFrame {};  // after this frame is drawn
struct WaitForNextFrame {};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What the suspended coroutine waits for.
  struct Wait {
    enum class Kind { Ready, Seconds, Realtime, Until, While, EndOfFrame, NextFrame, Child };
    Kind kind = Kind::Ready;
    float seconds = 0.0f;  // Seconds / Realtime, as asked
    std::function<bool()> condition;
    // Filled by the scheduler when the wait begins.
    double until = 0.0;  // Seconds / Realtime: resume at this clock time
    unsigned long long sinceFrame = 0;
  };

  struct promise_type {
    Wait wait;
    Handle child;   // innermost routine this one awaits
    Handle parent;  // the routine awaiting this one
    bool failed = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct WaitAwaiter {
      promise_type& promise;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle) const noexcept {}
      void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(WaitSeconds w);
    WaitAwaiter await_transform(WaitSecondsRealtime w);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);
    WaitAwaiter await_transform(WaitForEndOfFrame w);
    WaitAwaiter await_transform(WaitForNextFrame w);

    struct ChildAwaiter {
      promise_type& promise;
      Handle child;
      bool await_ready() const noexcept { return !child || child.done(); }
      void await_suspend(Handle self) const noexcept;
      void await_resume() const noexcept {}
    };
    // co_await another routine; the child object must stay alive (it is the
    // temporary of the co_await expression, which lives in this frame).
    ChildAwaiter await_transform(Routine&& child);
  };

  Routine() = default;
  explicit Routine(Handle h) : m_handle(h) {}
  Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  [[nodiscard]] bool Done() const { return !m_handle || m_handle.done(); }
  [[nodiscard]] Handle GetHandle() const { return m_handle; }
  // Gives up ownership of the coroutine frame (the scheduler takes it).
  [[nodiscard]] Handle Release() { return std::exchange(m_handle, {}); }

 private:
  Handle m_handle;
};

}  // namespace engine
