/*
 * Runs an HTTP server on a free loopback port and answers from replies the test prepared for each
 * path. The test thread fills the script and reads the records while the server's own threads run
 * Handle(), so one mutex guards the script, the records and the gates. Handle() decodes a request,
 * records it and picks its reply under the lock, then answers outside it. A held reply blocks its
 * handler on a future until the release function or the destructor sets the promise.
 */
#include "tests/net/support/ScriptedServer.h"

#include "net/envelope/RequestEnvelope.h"

namespace wsnet::test {

ScriptedServer::ScriptedServer(std::string passPhrase) : m_pass(std::move(passPhrase)) {
  auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    Handle(request, response);
  };
  // All paths share one handler, so a request to an unscripted path is recorded too before it gets
  // its 404.
  m_server.Post(".*", handler);
  m_server.Get(".*", handler);
  // Bound and listening from here on; connections queue until the thread accepts.
  m_port = m_server.bind_to_any_port("127.0.0.1");
  m_thread = std::thread([this] { m_server.listen_after_bind(); });
}

ScriptedServer::~ScriptedServer() {
  {
    std::lock_guard lock(m_mutex);
    // The gates open before the server stops, since a handler still waiting on one would keep the
    // listening thread from ending and the join below would hang.
    for (auto& gate : m_gates) {
      try {
        gate->set_value();
      } catch (const std::future_error&) {
        // already released
      }
    }
  }
  m_server.stop();
  m_thread.join();
}

std::string ScriptedServer::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(m_port);
}

void ScriptedServer::Queue(const std::string& path, std::string body, int status) {
  std::lock_guard lock(m_mutex);
  // The empty gate is not valid(), which tells Handle() to answer without waiting.
  m_queued[path].push_back({std::move(body), status, {}});
}

std::function<void()> ScriptedServer::QueueHeld(const std::string& path, std::string body) {
  auto gate = std::make_shared<std::promise<void>>();
  std::lock_guard lock(m_mutex);
  m_gates.push_back(gate);
  m_queued[path].push_back({std::move(body), 200, gate->get_future().share()});
  // The release function shares ownership of the promise, so it may be called twice, or after the
  // server is gone.
  return [gate] {
    try {
      gate->set_value();
    } catch (const std::future_error&) {
      // already released
    }
  };
}

void ScriptedServer::Always(const std::string& path, std::string body) {
  std::lock_guard lock(m_mutex);
  m_always[path] = std::move(body);
}

void ScriptedServer::Handle(const httplib::Request& request, httplib::Response& response) {
  std::string json;
  if (request.has_param("data")) {
    // A request that lacks "data" or does not decode is still recorded and answered, with empty
    // JSON.
    json = RequestEnvelope::DecodeText(request.get_param_value("data"), m_pass).value_or("");
  }
  Reply reply{"", 404, {}};
  {
    std::lock_guard lock(m_mutex);
    // Recording comes before the wait on the gate, so a test can see that a held request has
    // arrived.
    m_requests.push_back({request.path, json});
    auto queued = m_queued.find(request.path);
    // With "x" queued and "y" standing for a path, three requests get "x", "y" and "y".
    if (queued != m_queued.end() && !queued->second.empty()) {
      reply = queued->second.front();
      queued->second.pop_front();
    } else if (auto always = m_always.find(request.path); always != m_always.end()) {
      reply = {always->second, 200, {}};
    }
  }
  // Waiting happens outside the lock; otherwise one held reply would stall the other requests and
  // the destructor.
  if (reply.gate.valid()) reply.gate.wait();
  response.status = reply.status;
  response.set_content(reply.body, "application/json");
}

std::vector<RecordedRequest> ScriptedServer::Requests() const {
  std::lock_guard lock(m_mutex);
  return m_requests;
}

std::vector<std::string> ScriptedServer::RequestsTo(const std::string& path) const {
  std::lock_guard lock(m_mutex);
  std::vector<std::string> out;
  for (const auto& r : m_requests) {
    if (r.path == path) out.push_back(r.json);
  }
  return out;
}

int ScriptedServer::CountTo(const std::string& path) const {
  // No lock here, because RequestsTo() takes the non-recursive mutex itself.
  return static_cast<int>(RequestsTo(path).size());
}

void ScriptedServer::ClearRequests() {
  // Only the records are cleared; queued and standing replies stay in force.
  std::lock_guard lock(m_mutex);
  m_requests.clear();
}

}  // namespace wsnet::test
