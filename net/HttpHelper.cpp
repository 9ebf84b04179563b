/*
 * Turns field lists into a query string or a form and hands each request to a pooled runner.
 * Request picks the runner through GetOrCreateItem, and both builders rely on TextOf for values,
 * except that a POST keeps bytes as bytes.
 */
#include "net/HttpHelper.h"

#include <sstream>

namespace wsnet {

HttpHelper::HttpHelper(IHttpTransport& transport, double timeoutSeconds)
    : m_transport(transport), m_timeoutSeconds(timeoutSeconds) {}

std::string HttpHelper::TextOf(const HttpFieldValue& value) {
  struct Visitor {
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(long long v) const { return std::to_string(v); }
    std::string operator()(double v) const {
      std::ostringstream out;
      out << v;
      return out.str();
    }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(const std::vector<std::uint8_t>& v) const {
      return std::string(v.begin(), v.end());
    }
  };
  return std::visit(Visitor{}, value);
}

// A new runner starts with isDone false, so it counts as busy until its first request finishes.
// The pool holds pointers, so runners keep their address when it grows, which matters because a
// running transfer's completion refers to its runner.
HttpHelperItem& HttpHelper::GetOrCreateItem() {
  for (auto& item : m_pool) {
    if (item->isDone) return *item;
  }
  m_pool.push_back(std::make_unique<HttpHelperItem>(m_transport, m_timeoutSeconds));
  return *m_pool.back();
}

std::string HttpHelper::CreateGetData(const std::string& url, const HttpFields& formData) {
  std::string query;
  for (const auto& [key, value] : formData) query += key + "=" + TextOf(value) + "&";
  while (!query.empty() && query.back() == '&') query.pop_back();
  // With the field k = v, "page" becomes "page?k=v" and "page?x=1" becomes "page?x=1&k=v". An
  // empty field list still adds the joining character.
  return url + (url.find('?') == std::string::npos ? "?" : "&") + query;
}

HttpForm HttpHelper::CreatePostData(const HttpFields& formData) {
  HttpForm form;
  for (const auto& [key, value] : formData) {
    if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value)) {
      form.emplace_back(key, *bytes);
    } else {
      form.emplace_back(key, TextOf(value));
    }
  }
  return form;
}

void HttpHelper::Request(const std::string& url, const std::string& method, const HttpFields& formData,
                         HttpCallback callback, const std::string& responseType) {
  HttpHelperItem& item = GetOrCreateItem();
  if (method == MethodTypeInfo::GET) {
    item.Request(CreateGetData(url, formData), std::nullopt, std::move(callback), responseType);
  } else {
    item.Request(url, CreatePostData(formData), std::move(callback), responseType);
  }
}

}  // namespace wsnet
