#pragma once
// One request runner of HttpHelper: owns at most one request at a time and
// is idle (isDone) once its callback has been delivered.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "net/IHttpTransport.h"

namespace wsnet {

// Text reply, byte reply, or the text "error".
using HttpValue = std::variant<std::string, std::vector<std::uint8_t>>;
using HttpCallback = std::function<void(const HttpValue&)>;

struct MethodTypeInfo {
  static constexpr const char* GET = "get";
  static constexpr const char* POST = "post";
};

struct ResponseTypeInfo {
  static constexpr const char* TEXT = "text";
  static constexpr const char* BYTE = "byte";
};

// A POST form; multipart when any field holds bytes.
using HttpForm = std::vector<HttpTransfer::Field>;

class HttpHelperItem {
 public:
  HttpHelperItem(IHttpTransport& transport, double timeoutSeconds)
      : m_transport(transport), m_timeoutSeconds(timeoutSeconds) {}

  // Starts the runner's request; formData none means GET of url.
  void Request(std::string url, std::optional<HttpForm> formData, HttpCallback callback,
               std::string responseType);

  HttpCallback callback;
  std::string responseType;
  std::string url;
  std::optional<HttpForm> formData;
  bool isDone = false;

 private:
  void StartRequest();
  void Finish(const HttpTransferResult& result);

  IHttpTransport& m_transport;
  double m_timeoutSeconds;
  std::uint64_t m_generation = 0;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // completions after destruction are dropped
};

}  // namespace wsnet
