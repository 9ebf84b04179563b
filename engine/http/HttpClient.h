#pragma once
// An asynchronous HTTP client. Requests start at once and return; Pump(),
// called once per frame on the main thread, moves the transfers on and runs
// the callbacks of those that ended, on the calling thread, in completion
// order. Every request gets exactly one callback unless it is cancelled or
// the client is destroyed first.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using HttpBytes = std::vector<std::uint8_t>;

// One form field: a text, or bytes sent as a file part. A form holding text
// only is sent URL-encoded; a form holding bytes is sent as multipart.
struct HttpField {
  std::string name;
  std::variant<std::string, HttpBytes> value;
};
using HttpForm = std::vector<HttpField>;

struct HttpResponse {
  int status = 0;     // HTTP status, 0 when no reply arrived
  std::string error;  // empty on success; set on transport failure, time-out or status >= 400
  HttpBytes body;     // the reply body (also for error statuses)

  [[nodiscard]] bool Ok() const { return error.empty(); }
  [[nodiscard]] std::string Text() const { return std::string(body.begin(), body.end()); }
};

struct HttpClientOptions {
  double timeoutSeconds = 30.0;  // per transfer, connect included; <= 0: no limit
  std::string userAgent = "wordsearch";
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  using RequestId = std::uint64_t;

  explicit HttpClient(HttpClientOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // timeoutSeconds < 0: the client's time-out; 0: no limit.
  RequestId Get(const std::string& url, Callback callback, double timeoutSeconds = -1);
  RequestId Post(const std::string& url, const HttpForm& form, Callback callback, double timeoutSeconds = -1);

  // Moves transfers on and delivers finished ones. With waitMs > 0 it first
  // waits up to that long for network activity (tests and tools; the game
  // passes 0). Calls from inside a callback do nothing.
  void Pump(int waitMs = 0);

  // Drops a request; its callback will not run. Unknown ids are ignored.
  void Cancel(RequestId id);

  [[nodiscard]] std::size_t InFlight() const;
  void SetTimeoutSeconds(double seconds);  // applies to requests started later
  [[nodiscard]] double TimeoutSeconds() const;

  // Percent-encoding of everything but RFC 3986 unreserved characters.
  [[nodiscard]] static std::string UrlEncode(std::string_view text);
  // "a=1&b=x%20y" from the text fields of a form (bytes are skipped).
  [[nodiscard]] static std::string EncodeForm(const HttpForm& form);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
