#pragma once
// A failed statement. Thrown inside the server library only; the commit
// writer and the router catch it and turn it into an error reply.

#include <stdexcept>
#include <string>

namespace wsserver {

class DbError : public std::runtime_error {
 public:
  // retryable: a deadlock or serialization failure; the same work may succeed when run again.
  DbError(const std::string& what, bool retryable = false)
      : std::runtime_error(what), m_retryable(retryable) {}
  [[nodiscard]] bool Retryable() const { return m_retryable; }

 private:
  bool m_retryable;
};

}  // namespace wsserver
