#pragma once
// The public HTTP/1.1 front of the economy server: one event loop owns every
// socket, so an idle, slow or kept-alive client costs a socket and a little
// memory, never a thread. Only a request that has fully arrived goes to a
// worker; the reply is written back by the loop.
//
//   HttpFront front(options, [](const HttpRequest& r) { return HttpResponse{200, "{}"}; });
//   if (!front.Bind("127.0.0.1", 0, error)) ...;   // port 0 picks a free port
//   front.Start();  ...  front.Stop();              // Stop answers the requests in flight

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wsserver {

struct HttpRequest {
  std::string method;  // "GET", "POST"
  std::string path;    // without the query
  std::string query;   // after '?', still encoded
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  std::string body;
  std::string peer;  // the client's address ("127.0.0.1")

  [[nodiscard]] std::string Header(const std::string& lowerName) const;
};

struct HttpResponse {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
};

struct HttpFrontOptions {
  std::size_t maxBodyBytes = 65536;
  std::size_t maxHeaderBytes = 16384;
  int workers = 16;                 // threads that run handlers
  int requestTimeoutMs = 10000;     // from the first byte of a request to its last
  int idleTimeoutMs = 10000;        // a kept-alive connection without a request
  int writeTimeoutMs = 10000;       // a reply the client does not read
  std::size_t maxConnections = 50000;  // further connections are closed at once
  std::size_t maxQueued = 10000;       // requests waiting for a worker; beyond, 503
  std::string threadName = "ws-http";
};

class HttpFront {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  HttpFront(HttpFrontOptions options, Handler handler);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // Listens on the address; port 0 picks a free port (see Port()).
  [[nodiscard]] bool Bind(const std::string& host, int port, std::string& error);
  void Start();
  // Stops accepting, answers the requests already handed to workers, closes every connection.
  void Stop();
  [[nodiscard]] int Port() const;
  // Open connections right now (tests, the bench).
  [[nodiscard]] std::size_t Connections() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> m_impl;
};

}  // namespace wsserver
