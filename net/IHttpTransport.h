#pragma once
// The asynchronous HTTP client under HttpHelper. The app hands in the engine's
// client (libcurl multi, pumped once per frame); tests hand in a loopback one.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace wsnet {

struct HttpTransfer {
  using Field = std::pair<std::string, std::variant<std::string, std::vector<std::uint8_t>>>;

  std::string url;
  bool post = false;           // false: GET of url
  std::vector<Field> fields;   // POST form; multipart when any field holds bytes
  double timeoutSeconds = 30;  // the whole transfer, then it ends as failed
};

struct HttpTransferResult {
  bool complete = false;  // the transfer ran to its end
  std::string error;      // transport failure text; empty on success
  int status = 0;         // HTTP status code
  std::string body;
};

class IHttpTransport {
 public:
  virtual ~IHttpTransport() = default;
  // Starts one transfer; `done` runs exactly once, on the main thread.
  virtual void Start(HttpTransfer transfer, std::function<void(HttpTransferResult)> done) = 0;
};

}  // namespace wsnet
