#pragma once
// A cpp-httplib server on a free 127.0.0.1 port, serving from its own
// thread, for tests of HTTP clients. Handlers that call Hold() block until
// Release() (or the server goes), to test slow replies and ordering.
//
//   wstest::LoopbackHttpServer server;
//   server.Server().Get("/x", [](const httplib::Request&, httplib::Response& r) { r.set_content("ok",
//   "text/plain"); }); client.Get(server.Url("/x"), ...);

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace wstest {

class LoopbackHttpServer {
 public:
  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  [[nodiscard]] httplib::Server& Server() { return m_server; }
  [[nodiscard]] int Port() const { return m_port; }
  [[nodiscard]] std::string Url(const std::string& path) const;

  void Hold();
  void Release();

 private:
  httplib::Server m_server;
  int m_port = 0;
  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_released = false;
};

}  // namespace wstest
