/*
 * Turns the bytes at the front of a connection's input into one HttpRequest. Parse keeps no state
 * between calls: it works on views into the input, starts again from the first byte each time, and
 * copies out what the request needs. An Incomplete result means the caller should call again with
 * the same bytes plus more; after Complete it drops the consumed bytes first. Errors carry an HTTP
 * status and keepAlive false.
 */
#include "server/http/HttpRequestParser.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace wsserver {
namespace {

using State = ParseResult::State;

ParseResult Fail(int status) {
  ParseResult r;
  r.state = State::Error;
  r.errorStatus = status;
  r.keepAlive = false;
  return r;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes from 0x80 up can be as plain char.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A space is not a token character, so both a header name with a space before its colon and a
// folded line fail here.
bool IsToken(std::string_view s) {
  if (s.empty()) return false;
  return std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) !=
                                  std::string_view::npos;
  });
}

// The token must be given in lower case, since only the list is lowered. For "Keep-Alive, close"
// the first comma is at 10, the next item " close" is trimmed and matches "close".
bool HasToken(std::string_view list, std::string_view token) {
  const std::string lower = Lower(list);
  std::size_t start = 0;
  while (start <= lower.size()) {
    std::size_t comma = lower.find(',', start);
    if (comma == std::string::npos) comma = lower.size();
    if (Trim(std::string_view(lower).substr(start, comma - start)) == token) return true;
    start = comma + 1;
  }
  return false;
}

}  // namespace

ParseResult HttpRequestParser::Parse(std::string_view input, HttpRequest& request) const {
  // Blank lines before a request are allowed (and skipped).
  std::size_t lead = 0;
  while (lead + 1 < input.size() && input[lead] == '\r' && input[lead + 1] == '\n') lead += 2;
  input.remove_prefix(lead);

  const std::size_t end = input.find("\r\n\r\n");
  if (end == std::string_view::npos) {
    // Without this limit a client that never ends its header could make the input grow forever.
    if (input.size() > m_maxHeaderBytes) return Fail(431);
    return {};
  }
  if (end > m_maxHeaderBytes) return Fail(431);
  const std::string_view head = input.substr(0, end);

  const std::size_t lineEnd = head.find("\r\n");
  const std::string_view line = head.substr(0, lineEnd);
  const std::size_t sp1 = line.find(' ');
  // A missing first space passes npos on, so one check covers both. In "GET /a?b=1 HTTP/1.1" the
  // spaces are at 3 and 10, giving a target of 10 - 3 - 1 = 6 characters.
  const std::size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
  if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos) return Fail(400);
  const std::string_view method = line.substr(0, sp1);
  const std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  const std::string_view version = line.substr(sp2 + 1);
  if (!IsToken(method) || target.empty() || target.front() != '/') return Fail(400);
  const bool http11 = version == "HTTP/1.1";
  if (!http11 && version != "HTTP/1.0") return Fail(505);

  // From here on request is overwritten even if the result turns out to be Error or Incomplete, so
  // its fields count only after Complete.
  request = HttpRequest{};
  request.method = std::string(method);
  const std::size_t q = target.find('?');
  request.path = std::string(target.substr(0, q));
  if (q != std::string_view::npos) request.query = std::string(target.substr(q + 1));

  bool haveLength = false;
  std::size_t length = 0;
  bool keepAlive = http11;
  // With no header fields the head holds no line break, and pos at its end skips the loop.
  std::size_t pos = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
  while (pos < head.size()) {
    std::size_t next = head.find("\r\n", pos);
    if (next == std::string_view::npos) next = head.size();
    const std::string_view field = head.substr(pos, next - pos);
    pos = next + 2;
    const std::size_t colon = field.find(':');
    // Folded lines and names with spaces are how requests get smuggled.
    if (colon == std::string_view::npos || !IsToken(field.substr(0, colon))) return Fail(400);
    std::string name = Lower(field.substr(0, colon));
    const std::string_view value = Trim(field.substr(colon + 1));
    if (name == "content-length") {
      // At most 18 digits always fit in 64 bits, so stoull cannot throw. Signs and inner spaces
      // are refused.
      if (value.empty() || value.size() > 18 ||
          value.find_first_not_of("0123456789") != std::string_view::npos)
        return Fail(400);
      const std::size_t n = std::stoull(std::string(value));
      if (haveLength && n != length) return Fail(400);
      haveLength = true;
      length = n;
    } else if (name == "transfer-encoding") {
      return Fail(501);
    } else if (name == "connection") {
      if (HasToken(value, "close")) keepAlive = false;
      if (!http11 && HasToken(value, "keep-alive")) keepAlive = true;
    }
    request.headers.emplace_back(std::move(name), std::string(value));
  }
  // Checked before waiting for the body, so an oversized request is refused on its header alone.
  if (length > m_maxBodyBytes) return Fail(413);
  const std::size_t bodyStart = end + 4;
  // The blank line was found, so input holds at least bodyStart bytes and the subtraction cannot
  // wrap.
  if (input.size() - bodyStart < length) return {};
  request.body = std::string(input.substr(bodyStart, length));

  ParseResult r;
  r.state = State::Complete;
  // Skipped blank lines count too: 2 bytes of them, a 40-byte head with its 4-byte end and a
  // 5-byte body make 51.
  r.consumed = lead + bodyStart + length;
  r.keepAlive = keepAlive;
  return r;
}

std::string HttpRequest::Header(const std::string& lowerName) const {
  for (const auto& [k, v] : headers)
    if (k == lowerName) return v;
  return "";
}

}  // namespace wsserver
