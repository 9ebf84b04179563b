#pragma once
// The envelope of every request to the economy server: the request JSON,
// enciphered with RC4 under the shared pass phrase, written as uppercase hex
// and posted as the single form field "data". Replies are plain JSON.
//
// Client:  auto data = RequestEnvelope::Encode(writer.ToString(), pass);
//          // POST application/x-www-form-urlencoded: data=<*data>
// Server:  auto request = RequestEnvelope::Decode(form["data"], pass);
//          if (!request) -> answer {"result":"error",...}; else read fields.

#include <optional>
#include <string>
#include <string_view>

#include "net/envelope/ReplyDict.h"

namespace wsnet {

class RequestEnvelope {
 public:
  static constexpr std::string_view kField = "data";

  // Hex cipher text of the JSON; none for an empty text or an empty pass phrase.
  [[nodiscard]] static std::optional<std::string> Encode(std::string_view json, std::string_view pass);
  // The JSON text inside a "data" value; none when it is not valid hex.
  [[nodiscard]] static std::optional<std::string> DecodeText(std::string_view data, std::string_view pass);
  // The request object; none when the value is not hex of RC4 of a JSON object.
  [[nodiscard]] static std::optional<ReplyDict> Decode(std::string_view data, std::string_view pass);
};

}  // namespace wsnet
