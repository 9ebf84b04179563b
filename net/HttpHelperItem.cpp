/*
 * Runs one transfer at a time and reports its outcome through a callback. Request stores the
 * parameters and clears isDone, StartRequest hands a copy to the transport, and Finish delivers
 * the reply and marks the runner idle.
 */
#include "net/HttpHelperItem.h"

namespace wsnet {

void HttpHelperItem::Request(std::string newUrl, std::optional<HttpForm> form, HttpCallback newCallback,
                             std::string newResponseType) {
  url = std::move(newUrl);
  formData = std::move(form);
  callback = std::move(newCallback);
  responseType = std::move(newResponseType);
  isDone = false;
  StartRequest();
}

void HttpHelperItem::StartRequest() {
  HttpTransfer transfer;
  transfer.url = url;
  transfer.post = formData.has_value();
  if (formData) transfer.fields = *formData;
  transfer.timeoutSeconds = m_timeoutSeconds;
  // Each start gets its own number: if a second request begins while the first runs, m_generation
  // becomes 2 and the late completion holding 1 is ignored.
  const std::uint64_t generation = ++m_generation;
  std::weak_ptr<int> alive = m_alive;
  m_transport.Start(std::move(transfer), [this, alive, generation](HttpTransferResult result) {
    // This check must come first, since the next line already reads members of the runner, which
    // may have been destroyed.
    if (alive.expired()) return;
    if (generation == m_generation && !isDone) Finish(result);
  });
}

void HttpHelperItem::Finish(const HttpTransferResult& result) {
  // The runner stays busy while its callback runs, so a request started from
  // the callback goes to another runner; it is idle afterwards in every case.
  HttpCallback done = std::move(callback);
  callback = nullptr;
  if (done) {
    const bool failed = !result.complete || !result.error.empty() || result.status >= 400;
    if (failed) {
      done(HttpValue(std::string("error")));
    } else if (responseType == ResponseTypeInfo::BYTE) {
      done(HttpValue(std::vector<std::uint8_t>(result.body.begin(), result.body.end())));
    } else if (responseType == ResponseTypeInfo::TEXT) {
      done(HttpValue(result.body));
    }
  }
  isDone = true;
}

}  // namespace wsnet
