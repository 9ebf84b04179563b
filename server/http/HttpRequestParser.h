#pragma once
// Reads one HTTP/1.1 request from the front of a connection's input. Bodies
// are framed by Content-Length only; anything that could be framed two ways
// (two different lengths, a length beside Transfer-Encoding) is refused, so
// a proxy in front and this server always agree where a request ends.

#include <cstddef>
#include <string_view>

#include "server/http/HttpFront.h"

namespace wsserver {

struct ParseResult {
  enum class State { Incomplete, Complete, Error };
  State state = State::Incomplete;
  std::size_t consumed = 0;  // Complete: bytes the request took from the input
  int errorStatus = 0;       // Error: the status to answer before closing
  bool keepAlive = true;     // Complete: the connection stays open after the reply
};

class HttpRequestParser {
 public:
  HttpRequestParser(std::size_t maxHeaderBytes, std::size_t maxBodyBytes)
      : m_maxHeaderBytes(maxHeaderBytes), m_maxBodyBytes(maxBodyBytes) {}

  // Fills request when the input holds a whole request.
  [[nodiscard]] ParseResult Parse(std::string_view input, HttpRequest& request) const;

 private:
  std::size_t m_maxHeaderBytes;
  std::size_t m_maxBodyBytes;
};

}  // namespace wsserver
