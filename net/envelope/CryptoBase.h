#pragma once
// RC4 cipher of the server envelope, with its two text forms (uppercase hex
// and Base64). Stateless: the key schedule is rebuilt for every call, so every
// message starts from the same keystream. Every operation returns none when
// its data or pass phrase is none (or the pass phrase is empty).
//
// Passing a bare std::nullopt to EncryptEx/DecryptEx is ambiguous between the
// text and byte forms; spell the wanted type.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wsnet {

using Bytes = std::vector<std::uint8_t>;
using TextArg = std::optional<std::string_view>;
using BytesArg = std::optional<std::span<const std::uint8_t>>;

class CryptoBase {
 public:
  enum class EncoderMode { Base64Encoder = 0, HexEncoder = 1 };

  static CryptoBase& Instance();

  // UTF-8 of data through RC4, written in the chosen form.
  [[nodiscard]] std::optional<std::string> Encrypt(TextArg data, TextArg pass, EncoderMode mode) const;
  [[nodiscard]] std::optional<std::string> Decrypt(TextArg data, TextArg pass, EncoderMode mode) const;
  // The same in the hex form.
  [[nodiscard]] std::optional<std::string> Encrypt(TextArg data, TextArg pass) const;
  [[nodiscard]] std::optional<std::string> Decrypt(TextArg data, TextArg pass) const;

  // The raw RC4 transform; both directions are the same operation.
  [[nodiscard]] std::optional<Bytes> EncryptEx(BytesArg data, TextArg pass) const;
  [[nodiscard]] std::optional<Bytes> DecryptEx(BytesArg data, TextArg pass) const;
  // Text through RC4, the result read back as UTF-8 (invalid sequences become
  // U+FFFD, so this is lossy for arbitrary cipher bytes).
  [[nodiscard]] std::optional<std::string> EncryptEx(TextArg data, TextArg pass) const;
  [[nodiscard]] std::optional<std::string> DecryptEx(TextArg data, TextArg pass) const;

  // RC4 key schedule over a table of tableLength entries (1..256; the
  // protocol always uses 256). None for an empty key.
  [[nodiscard]] std::optional<Bytes> GetKey(BytesArg key, int tableLength) const;

  // Two uppercase digits per byte, high nibble first; none for no/empty bytes.
  [[nodiscard]] std::optional<std::string> ByteToHex(BytesArg data) const;
  // Accepts exactly "0".."9" and "A".."F" in pairs; anything else is none.
  [[nodiscard]] std::optional<Bytes> HexToByte(TextArg text) const;

  // Standard Base64 (RFC 4648 alphabet, "=" padding).
  [[nodiscard]] static std::string ToBase64(std::span<const std::uint8_t> data);
  // Strict decoder: none for a wrong length, a foreign character or misplaced padding.
  [[nodiscard]] static std::optional<Bytes> FromBase64(std::string_view text);

 private:
  [[nodiscard]] static std::optional<Bytes> Transform(std::span<const std::uint8_t> data,
                                                      std::string_view pass);
};

}  // namespace wsnet
