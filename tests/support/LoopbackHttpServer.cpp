#include "tests/support/LoopbackHttpServer.h"

namespace wstest {

LoopbackHttpServer::LoopbackHttpServer() {
  // The socket listens once bound, so early connections simply queue.
  m_port = m_server.bind_to_any_port("127.0.0.1");
  m_thread = std::thread([this] { m_server.listen_after_bind(); });
  // stop() before the loop runs would be lost and join() would hang.
  while (!m_server.is_running()) std::this_thread::yield();
}

LoopbackHttpServer::~LoopbackHttpServer() {
  Release();
  m_server.stop();
  m_thread.join();
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void LoopbackHttpServer::Hold() {
  std::unique_lock lock(m_mutex);
  m_cv.wait(lock, [this] { return m_released; });
}

void LoopbackHttpServer::Release() {
  std::lock_guard lock(m_mutex);
  m_released = true;
  m_cv.notify_all();
}

}  // namespace wstest
