/*
 * Runs HTTP requests through one libcurl multi handle. Get and Post both go to Start, which
 * configures a transfer, stores it in a map under its id and returns at once. Nothing moves on the
 * network until Pump is called, so the owner has to keep calling it. Pump drives the transfers,
 * turns the ended ones into responses through Finish, and then runs their callbacks on the calling
 * thread.
 */
#include "engine/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>

#include "core/Log.h"

namespace engine {
namespace {

// curl_global_init must come before other libcurl use; the once flag lets any number of clients be
// created.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl calls this for each chunk that arrives. Returning a number other than the bytes offered
// would abort the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<HttpBytes*>(user);
  body->insert(body->end(), reinterpret_cast<std::uint8_t*>(data),
               reinterpret_cast<std::uint8_t*>(data) + size * count);
  return size * count;
}

}  // namespace

// One request and the buffers libcurl points into while it runs. The map holds it by unique_ptr,
// so its address stays fixed although ownership moves from Start into the map.
struct Transfer {
  HttpClient::RequestId id = 0;
  CURL* easy = nullptr;
  curl_mime* mime = nullptr;
  std::string postBody;
  HttpBytes body;
  HttpClient::Callback callback;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // The easy handle goes first because it still refers to the mime data.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (mime) curl_mime_free(mime);
  }
};

struct HttpClient::Impl {
  HttpClientOptions options;
  CURLM* multi = nullptr;
  std::map<RequestId, std::unique_ptr<Transfer>> transfers;
  RequestId nextId = 1;
  // True while Pump runs, including its callbacks.
  bool pumping = false;

  RequestId Start(const std::string& url, const HttpForm* form, Callback callback, double timeoutSeconds);
  void Finish(Transfer& t, CURLcode code, std::vector<std::pair<Callback, HttpResponse>>& done);
};

HttpClient::HttpClient(HttpClientOptions options) : m_impl(std::make_unique<Impl>()) {
  GlobalInit();
  m_impl->options = std::move(options);
  m_impl->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
  // Easy handles must leave the multi handle before they are cleaned up. Requests still pending
  // are dropped without a callback.
  for (auto& [id, t] : m_impl->transfers) curl_multi_remove_handle(m_impl->multi, t->easy);
  m_impl->transfers.clear();
  curl_multi_cleanup(m_impl->multi);
}

HttpClient::RequestId HttpClient::Get(const std::string& url, Callback callback, double timeoutSeconds) {
  return m_impl->Start(url, nullptr, std::move(callback), timeoutSeconds);
}

HttpClient::RequestId HttpClient::Post(const std::string& url, const HttpForm& form, Callback callback,
                                       double timeoutSeconds) {
  return m_impl->Start(url, &form, std::move(callback), timeoutSeconds);
}

// A null form makes a GET, otherwise a POST. The id is returned even when the request could not be
// started, so the caller learns of a failure in one place only, the callback.
HttpClient::RequestId HttpClient::Impl::Start(const std::string& url, const HttpForm* form, Callback callback,
                                              double timeoutSeconds) {
  auto t = std::make_unique<Transfer>();
  t->id = nextId++;
  t->callback = std::move(callback);
  t->easy = curl_easy_init();
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  // Only web addresses, also after a redirect sent by the server (never file:// and the like).
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->body);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  // Lets Pump get from a finished easy handle back to its Transfer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(e, CURLOPT_USERAGENT, options.userAgent.c_str());
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  // A request goes out at most once. On a kept-alive connection that the
  // server closed meanwhile, libcurl would silently send the request again;
  // for a POST that credits something that is a second credit. Each request
  // therefore gets its own connection, and retries stay with the caller.
  curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
  const double timeout = timeoutSeconds < 0 ? options.timeoutSeconds : timeoutSeconds;
  // A negative argument has already been replaced by the client's default; zero sets no limit
  // here. Tiny values are raised to 1 ms, since 0.0004 s would truncate to 0, which libcurl reads
  // as no timeout.
  if (timeout > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(timeout * 1000.0)));

  if (form) {
    bool hasBytes = false;
    for (const HttpField& f : *form) hasBytes |= std::holds_alternative<HttpBytes>(f.value);
    // One binary field switches the whole form to multipart; a form of text alone is sent
    // URL-encoded.
    if (hasBytes) {
      t->mime = curl_mime_init(e);
      for (const HttpField& f : *form) {
        curl_mimepart* part = curl_mime_addpart(t->mime);
        curl_mime_name(part, f.name.c_str());
        if (const auto* bytes = std::get_if<HttpBytes>(&f.value)) {
          curl_mime_data(part, reinterpret_cast<const char*>(bytes->data()), bytes->size());
          curl_mime_filename(part, "file.dat");
          curl_mime_type(part, "application/octet-stream");
        } else {
          const auto& text = std::get<std::string>(f.value);
          curl_mime_data(part, text.data(), text.size());
        }
      }
      curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
    } else {
      t->postBody = HttpClient::EncodeForm(*form);
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->postBody.size()));
      // libcurl keeps this pointer without copying the text, so the body lives in the Transfer
      // until the request ends.
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.c_str());
    }
  }

  const RequestId id = t->id;
  CURLMcode added = curl_multi_add_handle(multi, e);
  if (added != CURLM_OK) {
    // Reported through the callback on the next Pump like any other failure.
    wslog::Error("[HttpClient] cannot start request: ", curl_multi_strerror(added));
    std::snprintf(t->errorBuffer, sizeof t->errorBuffer, "%s", curl_multi_strerror(added));
    curl_easy_cleanup(t->easy);
    // A null easy handle marks a failed start; Pump looks for it, and the message waits in
    // errorBuffer.
    t->easy = nullptr;
  }
  transfers.emplace(id, std::move(t));
  return id;
}

// Moves the body and callback out of the transfer, so the caller must erase it afterwards. An HTTP
// status of 400 or more sets an error, but the body is still delivered.
void HttpClient::Impl::Finish(Transfer& t, CURLcode code,
                              std::vector<std::pair<Callback, HttpResponse>>& done) {
  HttpResponse r;
  long status = 0;
  if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = static_cast<int>(status);
  if (!t.easy) {
    r.error = t.errorBuffer;
  } else if (code != CURLE_OK) {
    // The buffer holds the more detailed message; the generic text is used when libcurl left it
    // empty.
    r.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
  } else if (status >= 400) {
    r.error = "HTTP status " + std::to_string(status);
  }
  r.body = std::move(t.body);
  done.emplace_back(std::move(t.callback), std::move(r));
}

void HttpClient::Pump(int waitMs) {
  Impl& m = *m_impl;
  // A callback that calls Pump again returns here at once.
  if (m.pumping) return;
  m.pumping = true;

  int running = 0;
  curl_multi_perform(m.multi, &running);
  // With a wait allowed, sleeps until a socket is active or waitMs has passed, then handles what
  // arrived.
  if (waitMs > 0 && running > 0) {
    curl_multi_poll(m.multi, nullptr, 0, waitMs, nullptr);
    curl_multi_perform(m.multi, &running);
  }

  std::vector<std::pair<Callback, HttpResponse>> done;
  // Requests that could not even be started.
  for (auto it = m.transfers.begin(); it != m.transfers.end();) {
    if (!it->second->easy) {
      m.Finish(*it->second, CURLE_FAILED_INIT, done);
      it = m.transfers.erase(it);
    } else {
      ++it;
    }
  }
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(m.multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    // Read before the handle is removed, because removal invalidates msg.
    const CURLcode code = msg->data.result;
    curl_multi_remove_handle(m.multi, msg->easy_handle);
    if (!t) continue;
    m.Finish(*t, code, done);
    m.transfers.erase(t->id);
  }

  // Callbacks run last, so they may start or cancel requests freely.
  for (auto& [callback, response] : done) {
    if (callback) callback(response);
  }
  m.pumping = false;
}

// Drops the request without running its callback. Ids that are unknown or already finished are
// ignored.
void HttpClient::Cancel(RequestId id) {
  auto it = m_impl->transfers.find(id);
  if (it == m_impl->transfers.end()) return;
  if (it->second->easy) curl_multi_remove_handle(m_impl->multi, it->second->easy);
  m_impl->transfers.erase(it);
}

std::size_t HttpClient::InFlight() const {
  return m_impl->transfers.size();
}

void HttpClient::SetTimeoutSeconds(double seconds) {
  m_impl->options.timeoutSeconds = seconds;
}

double HttpClient::TimeoutSeconds() const {
  return m_impl->options.timeoutSeconds;
}

// Keeps letters, digits and - _ . ~ and writes every other byte as %XX, so a space becomes %20,
// not a plus sign. The unsigned loop variable keeps the table index within 0..15 for bytes above
// 127.
std::string HttpClient::UrlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string HttpClient::EncodeForm(const HttpForm& form) {
  std::string out;
  for (const HttpField& f : form) {
    const auto* text = std::get_if<std::string>(&f.value);
    // Binary fields have no form here and are skipped; Start sends forms that contain them as
    // multipart instead.
    if (!text) continue;
    if (!out.empty()) out += '&';
    out += UrlEncode(f.name);
    out += '=';
    out += UrlEncode(*text);
  }
  return out;
}

}  // namespace engine
