#pragma once
// A scripted economy server on loopback for protocol tests. It decodes each
// request ("data" hex -> RC4 -> JSON), records it, and answers from a script
// per path: queued replies first, then the path's standing reply, else 404.
// A reply can be held until the test releases it, to reorder replies.

#include <httplib.h>

#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace wsnet::test {

struct RecordedRequest {
  std::string path;
  std::string json;  // the decoded request, empty when it did not decode
};

class ScriptedServer {
 public:
  explicit ScriptedServer(std::string passPhrase);
  ~ScriptedServer();

  [[nodiscard]] std::string BaseUrl() const;  // http://127.0.0.1:<port>

  // The next request to `path` gets `body` (status 200 unless given).
  void Queue(const std::string& path, std::string body, int status = 200);
  // Like Queue, but the reply waits until the returned release is called.
  [[nodiscard]] std::function<void()> QueueHeld(const std::string& path, std::string body);
  // Every request to `path` not served by the queue gets `body`.
  void Always(const std::string& path, std::string body);

  [[nodiscard]] std::vector<RecordedRequest> Requests() const;
  // The decoded requests to one path, in arrival order.
  [[nodiscard]] std::vector<std::string> RequestsTo(const std::string& path) const;
  [[nodiscard]] int CountTo(const std::string& path) const;
  void ClearRequests();

 private:
  struct Reply {
    std::string body;
    int status = 200;
    std::shared_future<void> gate;
  };
  void Handle(const httplib::Request& request, httplib::Response& response);

  std::string m_pass;
  httplib::Server m_server;
  int m_port = 0;
  std::thread m_thread;
  mutable std::mutex m_mutex;
  std::map<std::string, std::deque<Reply>> m_queued;
  std::map<std::string, std::string> m_always;
  std::vector<RecordedRequest> m_requests;
  std::vector<std::shared_ptr<std::promise<void>>> m_gates;
};

}  // namespace wsnet::test
