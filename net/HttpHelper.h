#pragma once
// The one gateway of the cash economy to HTTP. Request() picks the first idle
// runner of the pool (or adds one), builds a GET query or a POST form from the
// fields and delivers exactly one callback on the main thread: the body, or
// the text "error" for any transport failure or HTTP error status. Replies
// arrive in completion order, not request order.

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "net/HttpHelperItem.h"

namespace wsnet {

// Form field values of any kind; bytes make the POST a multipart form.
using HttpFieldValue = std::variant<std::string, long long, double, bool, std::vector<std::uint8_t>>;
using HttpFields = std::vector<std::pair<std::string, HttpFieldValue>>;

class HttpHelper {
 public:
  // timeoutSeconds ends a transfer that never completes, so its runner is
  // freed again (default 30 s).
  explicit HttpHelper(IHttpTransport& transport, double timeoutSeconds = 30);

  // method "get" (exactly) sends a GET with the fields as query; any other
  // text sends a POST form.
  void Request(const std::string& url, const std::string& method, const HttpFields& formData,
               HttpCallback callback, const std::string& responseType);

  HttpHelperItem& GetOrCreateItem();
  // Fields appended as key=value& without escaping; "?" or "&" as join.
  [[nodiscard]] static std::string CreateGetData(const std::string& url, const HttpFields& formData);
  [[nodiscard]] static HttpForm CreatePostData(const HttpFields& formData);
  [[nodiscard]] static std::string TextOf(const HttpFieldValue& value);

  [[nodiscard]] const std::vector<std::unique_ptr<HttpHelperItem>>& poolItemList() const { return m_pool; }

 private:
  IHttpTransport& m_transport;
  double m_timeoutSeconds;
  std::vector<std::unique_ptr<HttpHelperItem>> m_pool;
};

}  // namespace wsnet
