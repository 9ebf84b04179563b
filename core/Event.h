#pragma once
// Typed events: Event<Args...> holds subscribers; Connect returns a
// Connection that can unsubscribe; ScopedConnection unsubscribes when it goes
// out of scope. Subscribing or unsubscribing while the event is being raised
// is safe: a subscriber removed during Invoke is not called afterwards, one
// added during Invoke is first called on the next Invoke. An empty handler
// is skipped; a handler that throws is logged and the others still run, so
// one faulty subscriber never ends the game.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/Log.h"

namespace core {

namespace detail {
inline void ReportHandlerFault(const char* what) {
  wslog::Error("[Event] a handler failed and was skipped: ", what);
}

struct EventCore {
  virtual ~EventCore() = default;
  virtual void Disconnect(std::uint64_t id) = 0;
};
}  // namespace detail

class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::EventCore> core, std::uint64_t id) : m_core(std::move(core)), m_id(id) {}

  // Unsubscribes; harmless when already disconnected or the event is gone.
  void Disconnect() {
    if (auto core = m_core.lock()) core->Disconnect(m_id);
    m_core.reset();
  }
  [[nodiscard]] bool Connected() const { return !m_core.expired(); }

 private:
  std::weak_ptr<detail::EventCore> m_core;
  std::uint64_t m_id = 0;
};

class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : m_connection(std::move(c)) {}  // NOLINT: implicit by design
  ~ScopedConnection() { m_connection.Disconnect(); }
  ScopedConnection(ScopedConnection&& o) noexcept : m_connection(std::exchange(o.m_connection, {})) {}
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      m_connection.Disconnect();
      m_connection = std::exchange(o.m_connection, {});
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;

  void Disconnect() { m_connection.Disconnect(); }
  [[nodiscard]] bool Connected() const { return m_connection.Connected(); }

 private:
  Connection m_connection;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : m_core(std::make_shared<Core>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard("keep the connection to unsubscribe later")]] Connection Connect(Handler handler) {
    const std::uint64_t id = ++m_core->nextId;
    m_core->slots.push_back({id, std::move(handler), true});
    return Connection(m_core, id);
  }
  // Subscribe for the lifetime of the event (no handle).
  void ConnectForever(Handler handler) { (void)Connect(std::move(handler)); }

  void Invoke(Args... args) {
    auto core = m_core;  // keeps the slots alive if the owner dies during a call
    const std::size_t count = core->slots.size();
    ++core->depth;
    for (std::size_t i = 0; i < count && i < core->slots.size(); ++i) {
      if (core->slots[i].live) {
        Handler handler = core->slots[i].handler;  // copy: the vector may grow
        if (!handler) continue;
        try {
          handler(args...);
        } catch (const std::exception& e) {
          detail::ReportHandlerFault(e.what());
        } catch (...) {
          detail::ReportHandlerFault("unknown exception");
        }
      }
    }
    if (--core->depth == 0) core->Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

  void Clear() {
    for (auto& s : m_core->slots) s.live = false;
    if (m_core->depth == 0) m_core->Compact();
  }
  [[nodiscard]] std::size_t SubscriberCount() const {
    std::size_t n = 0;
    for (const auto& s : m_core->slots) n += s.live ? 1 : 0;
    return n;
  }

 private:
  struct Slot {
    std::uint64_t id;
    Handler handler;
    bool live;
  };
  struct Core final : detail::EventCore {
    std::vector<Slot> slots;
    std::uint64_t nextId = 0;
    int depth = 0;
    void Disconnect(std::uint64_t id) override {
      for (auto& s : slots)
        if (s.id == id) s.live = false;
      if (depth == 0) Compact();
    }
    void Compact() {
      std::erase_if(slots, [](const Slot& s) { return !s.live; });
    }
  };
  std::shared_ptr<Core> m_core;
};

}  // namespace core

// The client's code knows the event under the engine's name.
namespace engine {
using core::Connection;
using core::Event;
using core::ScopedConnection;
}  // namespace engine
