#pragma once
// A no-argument event raised by a data holder when its data changed; views
// connect while shown and disconnect when closed.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace wsnet {

class RefreshViewHandle {
 public:
  using Connection = std::uint64_t;

  Connection Connect(std::function<void()> fn) {
    m_handlers.emplace_back(m_next, std::move(fn));
    return m_next++;
  }
  void Disconnect(Connection connection) {
    std::erase_if(m_handlers, [connection](const auto& h) { return h.first == connection; });
  }
  void Invoke() const {
    const auto handlers = m_handlers;  // a handler may disconnect itself
    for (const auto& h : handlers) h.second();
  }

 private:
  std::vector<std::pair<Connection, std::function<void()>>> m_handlers;
  Connection m_next = 1;
};

}  // namespace wsnet
