#pragma once
// Process-wide hooks installed for a scope. A ScopedHook puts a value into a
// static slot through the slot's setter and, when it goes, puts back what was
// there before, so that destroying the owner (the app's wiring, a test
// fixture) leaves no pointer behind. A setter usable here installs its
// argument and returns the previous value:
//
//   static engine::IAudio* SetAudio(engine::IAudio* audio);
//   engine::ScopedHook audio(&ScreenSounds::SetAudio, &engine.Audio());
//
// A hook that is not one value (several setters, a registration) installs
// itself and hands over the undo step instead: ScopedHook::Undo([] {...}).
// ScopedHooks keeps many and undoes them in the reverse order of their
// installation.

#include <atomic>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class ScopedHook {
 public:
  ScopedHook() = default;

  template <typename Setter, typename Value>
  ScopedHook(Setter set, Value&& value) {
    using Slot = std::decay_t<std::invoke_result_t<Setter&, Value&&>>;
    Slot previous = set(std::forward<Value>(value));
    Arm([set, previous = std::move(previous)]() mutable { (void)set(std::move(previous)); });
  }

  // For a hook already installed by the caller: `undo` runs when this goes.
  [[nodiscard]] static ScopedHook Undo(std::function<void()> undo) {
    ScopedHook hook;
    hook.Arm(std::move(undo));
    return hook;
  }

  ~ScopedHook() { Restore(); }
  ScopedHook(ScopedHook&& other) noexcept : m_undo(std::exchange(other.m_undo, nullptr)) {}
  ScopedHook& operator=(ScopedHook&& other) noexcept {
    if (this != &other) {
      Restore();
      m_undo = std::exchange(other.m_undo, nullptr);
    }
    return *this;
  }
  ScopedHook(const ScopedHook&) = delete;
  ScopedHook& operator=(const ScopedHook&) = delete;

  // Puts the previous value back now (at most once).
  void Restore() {
    if (!m_undo) return;
    std::function<void()> undo = std::exchange(m_undo, nullptr);
    undo();
    Live().fetch_sub(1);
  }
  [[nodiscard]] bool Installed() const { return static_cast<bool>(m_undo); }

  // Hooks installed and not yet restored, in the whole process.
  [[nodiscard]] static int LiveCount() { return Live().load(); }

 private:
  void Arm(std::function<void()> undo) {
    if (!undo) return;
    m_undo = std::move(undo);
    Live().fetch_add(1);
  }
  static std::atomic<int>& Live() {
    static std::atomic<int> live{0};
    return live;
  }

  std::function<void()> m_undo;
};

// Many hooks, restored last-installed first.
class ScopedHooks {
 public:
  ScopedHooks() = default;
  ~ScopedHooks() { RestoreAll(); }
  ScopedHooks(const ScopedHooks&) = delete;
  ScopedHooks& operator=(const ScopedHooks&) = delete;

  template <typename Setter, typename Value>
  void Set(Setter set, Value&& value) {
    m_hooks.emplace_back(set, std::forward<Value>(value));
  }
  void Undo(std::function<void()> undo) { m_hooks.push_back(ScopedHook::Undo(std::move(undo))); }
  void RestoreAll() {
    while (!m_hooks.empty()) m_hooks.pop_back();
  }

 private:
  std::vector<ScopedHook> m_hooks;
};

}  // namespace engine
