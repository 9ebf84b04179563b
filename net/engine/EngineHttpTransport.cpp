/*
 * Carries the client's transfers over the engine's HTTP client as a GET or a form POST, and
 * translates the engine's response into the client's own result type.
 */
#include "net/engine/EngineHttpTransport.h"

#include "engine/http/HttpClient.h"

namespace wsnet {

void EngineHttpTransport::Start(HttpTransfer transfer, std::function<void(HttpTransferResult)> done) {
  auto deliver = [done = std::move(done)](const engine::HttpResponse& response) {
    HttpTransferResult result;
    // Any HTTP status counts as complete, so a 404 arrives with complete true and status 404.
    result.complete = response.status != 0;
    result.error = response.error;
    result.status = response.status;
    result.body = response.Text();
    done(std::move(result));
  };
  if (!transfer.post) {
    m_client.Get(transfer.url, std::move(deliver), transfer.timeoutSeconds);
    return;
  }
  engine::HttpForm form;
  form.reserve(transfer.fields.size());
  for (auto& [name, value] : transfer.fields) {
    engine::HttpField field;
    field.name = name;
    if (auto* text = std::get_if<std::string>(&value)) {
      // The transfer was taken by value, so its field contents can be moved out.
      field.value = std::move(*text);
    } else {
      field.value = std::move(std::get<std::vector<std::uint8_t>>(value));
    }
    form.push_back(std::move(field));
  }
  m_client.Post(transfer.url, form, std::move(deliver), transfer.timeoutSeconds);
}

}  // namespace wsnet
