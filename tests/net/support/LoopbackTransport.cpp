/*
 * Performs each HTTP transfer on a thread of its own and hands the result back on the thread that
 * calls Pump(). Start() counts the transfer as in flight, and its worker makes the blocking
 * request, queues the result with its callback and wakes WaitOne(). The mutex guards the queue and
 * the in-flight count but not the thread list, so Start() belongs on a single thread. Callbacks
 * run only inside Pump().
 */
#include "tests/net/support/LoopbackTransport.h"

#include <httplib.h>

#include <chrono>

namespace wsnet::test {

namespace {

HttpTransferResult Run(const HttpTransfer& transfer) {
  HttpTransferResult out;
  const auto schemeEnd = transfer.url.find("://");
  const auto pathStart = transfer.url.find('/', schemeEnd == std::string::npos ? 0 : schemeEnd + 3);
  if (schemeEnd == std::string::npos) {
    out.error = "not an absolute URL";
    return out;
  }
  const std::string host = transfer.url.substr(0, pathStart);
  const std::string path = pathStart == std::string::npos ? "/" : transfer.url.substr(pathStart);
  httplib::Client client(host);
  const auto timeout = std::chrono::milliseconds(static_cast<long long>(transfer.timeoutSeconds * 1000));
  // The limit applies to connecting and to reading separately, so a whole transfer may take longer
  // than timeoutSeconds.
  client.set_connection_timeout(timeout);
  client.set_read_timeout(timeout);
  auto result = [&]() -> httplib::Result {
    if (!transfer.post) return client.Get(path);
    {
      bool multipart = false;
      // One binary field turns the whole post into multipart. Otherwise all fields are text, which
      // the std::get<std::string> below depends on.
      for (const auto& field : transfer.fields) multipart |= field.second.index() == 1;
      if (multipart) {
        httplib::MultipartFormDataItems items;
        for (const auto& [name, value] : transfer.fields) {
          if (const auto* text = std::get_if<std::string>(&value)) {
            items.push_back({name, *text, "", ""});
          } else {
            const auto& bytes = std::get<std::vector<std::uint8_t>>(value);
            items.push_back(
                {name, std::string(bytes.begin(), bytes.end()), name, "application/octet-stream"});
          }
        }
        return client.Post(path, items);
      }
      httplib::Params params;
      for (const auto& [name, value] : transfer.fields) params.emplace(name, std::get<std::string>(value));
      return client.Post(path, params);
    }
  }();
  // This covers only transfers without an HTTP response; a 404 or 500 still counts as complete and
  // carries its status.
  if (!result) {
    out.error = httplib::to_string(result.error());
    return out;
  }
  out.complete = true;
  out.status = result->status;
  out.body = result->body;
  return out;
}

}  // namespace

LoopbackTransport::~LoopbackTransport() {
  // The workers use this object, so they must finish before its members are destroyed. Completions
  // not yet pumped are dropped without running their callbacks.
  for (auto& t : m_threads) t.join();
}

void LoopbackTransport::Start(HttpTransfer transfer, std::function<void(HttpTransferResult)> done) {
  {
    std::lock_guard lock(m_mutex);
    ++m_inFlight;
    ++m_started;
  }
  m_threads.emplace_back([this, transfer = std::move(transfer), done = std::move(done)]() mutable {
    HttpTransferResult result = Run(transfer);
    // The lock is taken after the request, so transfers can overlap. Queueing and decrementing
    // under one lock keeps WaitOne() from seeing an empty queue and nothing in flight while a
    // result is on its way.
    std::lock_guard lock(m_mutex);
    m_completed.push_back({std::move(result), std::move(done)});
    --m_inFlight;
    m_changed.notify_all();
  });
}

int LoopbackTransport::Pump() {
  std::deque<Done> ready;
  {
    std::lock_guard lock(m_mutex);
    ready.swap(m_completed);
  }
  // Callbacks run without the lock because one may call Start(), which takes the same
  // non-recursive mutex. Results that arrive meanwhile wait for the next Pump().
  for (auto& item : ready) item.done(std::move(item.result));
  return static_cast<int>(ready.size());
}

bool LoopbackTransport::WaitOne() {
  std::unique_lock lock(m_mutex);
  if (!m_completed.empty()) return true;
  if (m_inFlight == 0) return false;
  return m_changed.wait_for(lock, std::chrono::seconds(5), [this] { return !m_completed.empty(); });
}

int LoopbackTransport::InFlight() const {
  std::lock_guard lock(m_mutex);
  return m_inFlight;
}

}  // namespace wsnet::test
