/*
 * Joins the hex RC4 cipher to the JSON parser.
 */
#include "net/envelope/RequestEnvelope.h"

#include "net/envelope/CryptoBase.h"

namespace wsnet {

std::optional<std::string> RequestEnvelope::Encode(std::string_view json, std::string_view pass) {
  return CryptoBase::Instance().Encrypt(json, pass, CryptoBase::EncoderMode::HexEncoder);
}

std::optional<std::string> RequestEnvelope::DecodeText(std::string_view data, std::string_view pass) {
  return CryptoBase::Instance().Decrypt(data, pass, CryptoBase::EncoderMode::HexEncoder);
}

// None comes from either step: data that is not valid hex, or deciphered text that is not a JSON
// object, as a different pass phrase would normally give.
std::optional<ReplyDict> RequestEnvelope::Decode(std::string_view data, std::string_view pass) {
  const auto json = DecodeText(data, pass);
  if (!json) return std::nullopt;
  return ReplyDict::Parse(*json);
}

}  // namespace wsnet
