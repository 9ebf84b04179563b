// Envelope properties on arbitrary input: the decoders never crash, a
// quoted text reads back as itself, and the cipher round-trips.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Utf8.h"
#include "net/envelope/CryptoBase.h"
#include "net/envelope/JsonWriter.h"
#include "net/envelope/ReplyDict.h"
#include "net/envelope/RequestEnvelope.h"

// A broken property ends in std::abort(), which the fuzzer reports together with the input that
// caused it. The three calls with discarded results only have to return.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto& crypto = wsnet::CryptoBase::Instance();
  (void)wsnet::RequestEnvelope::Decode(input, "fuzz-pass-phrase");
  (void)crypto.HexToByte(input);
  (void)wsnet::CryptoBase::FromBase64(input);

  // Both round trips are compared with the sanitized text instead of the raw input, so bytes that
  // are not valid UTF-8 may change on the way.
  const std::string clean = core::utf8::Sanitize(input);
  const auto read = wsnet::ReplyDict::Parse("{\"k\":" + wsnet::JsonWriter::Quote(input) + "}");
  if (!read || read->String("k") != clean) std::abort();

  if (!input.empty()) {
    const auto hex = crypto.Encrypt(input, "fuzz-pass-phrase");
    // Hex takes two digits per raw input byte, so 3 bytes must give 6 characters.
    if (!hex || hex->size() != 2 * input.size() || crypto.Decrypt(*hex, "fuzz-pass-phrase") != clean)
      std::abort();
    const auto b64 = crypto.Encrypt(input, "fuzz-pass-phrase", wsnet::CryptoBase::EncoderMode::Base64Encoder);
    if (!b64 ||
        crypto.Decrypt(*b64, "fuzz-pass-phrase", wsnet::CryptoBase::EncoderMode::Base64Encoder) != clean) {
      std::abort();
    }
  }
  return 0;
}
