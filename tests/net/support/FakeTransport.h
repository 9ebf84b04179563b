#pragma once
// A transport that keeps every transfer until the test completes it, in any
// order the test likes.

#include <deque>
#include <string>

#include "net/IHttpTransport.h"
#include "net/envelope/RequestEnvelope.h"

namespace wsnet::test {

class FakeTransport final : public IHttpTransport {
 public:
  struct Pending {
    HttpTransfer transfer;
    std::function<void(HttpTransferResult)> done;
  };

  void Start(HttpTransfer transfer, std::function<void(HttpTransferResult)> done) override {
    m_pending.push_back({std::move(transfer), std::move(done)});
  }

  [[nodiscard]] std::size_t Count() const { return m_pending.size(); }
  [[nodiscard]] const HttpTransfer& At(std::size_t i) const { return m_pending.at(i).transfer; }
  // The decoded JSON of pending transfer i.
  [[nodiscard]] std::string Json(std::size_t i, const std::string& pass) const {
    const auto& fields = At(i).fields;
    if (fields.empty()) return {};
    const auto* data = std::get_if<std::string>(&fields.front().second);
    return data ? RequestEnvelope::DecodeText(*data, pass).value_or("") : "";
  }
  // Index of the first pending transfer whose URL ends with `suffix`, or -1.
  [[nodiscard]] int Find(const std::string& suffix) const {
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
      const auto& url = m_pending[i].transfer.url;
      if (url.size() >= suffix.size() &&
          url.compare(url.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  // Completes pending transfer i with a 200 reply.
  void Reply(std::size_t i, const std::string& body) { Complete(i, {true, "", 200, body}); }
  void Fail(std::size_t i) { Complete(i, {false, "Could not connect", 0, ""}); }
  void Complete(std::size_t i, HttpTransferResult result) {
    Pending p = std::move(m_pending.at(i));
    m_pending.erase(m_pending.begin() + static_cast<long>(i));
    p.done(std::move(result));
  }
  // Answers the first pending transfer to `suffix`; false when there is none.
  bool ReplyTo(const std::string& suffix, const std::string& body) {
    const int i = Find(suffix);
    if (i < 0) return false;
    Reply(static_cast<std::size_t>(i), body);
    return true;
  }
  void Clear() { m_pending.clear(); }

 private:
  std::deque<Pending> m_pending;
};

}  // namespace wsnet::test
