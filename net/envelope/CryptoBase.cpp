/*
 * Enciphers and deciphers byte strings with RC4 and converts the cipher bytes to and from hex or
 * Base64 text. Encrypt runs Transform and then encodes; Decrypt decodes, runs the same Transform,
 * and sanitizes the plain bytes as UTF-8. Transform builds a fresh key table through GetKey on
 * every call, so no cipher state carries over between messages. A missing argument, an empty pass
 * phrase or malformed encoded text comes back as nullopt.
 */
#include "net/envelope/CryptoBase.h"

#include <openssl/evp.h>

#include <array>
#include <utility>

#include "core/Utf8.h"

namespace wsnet {

namespace {

// Borrows the text's storage, so the view must not outlive it.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string AsText(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Accepts uppercase digits only, matching what ByteToHex writes; -1 marks anything else, lowercase
// included.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

CryptoBase& CryptoBase::Instance() {
  static CryptoBase instance;
  return instance;
}

std::optional<Bytes> CryptoBase::GetKey(BytesArg key, int tableLength) const {
  if (!key || key->empty() || tableLength < 1 || tableLength > 256) return std::nullopt;
  Bytes box(static_cast<std::size_t>(tableLength));
  for (int i = 0; i < tableLength; ++i) box[i] = static_cast<std::uint8_t>(i);
  int j = 0;
  for (int i = 0; i < tableLength; ++i) {
    // A key shorter than the table repeats: with 3 key bytes, i = 4 uses key byte 1. The modulo
    // keeps j inside the table.
    j = (j + box[i] + (*key)[i % key->size()]) % tableLength;
    std::swap(box[i], box[j]);
  }
  return box;
}

// XOR with the keystream is its own inverse, so one routine serves both directions. The table
// needs 256 entries because the uint8_t indexes below can take any value from 0 to 255.
std::optional<Bytes> CryptoBase::Transform(std::span<const std::uint8_t> data, std::string_view pass) {
  auto table = Instance().GetKey(AsBytes(pass), 256);
  if (!table) return std::nullopt;
  Bytes& s = *table;
  Bytes out(data.size());
  std::uint8_t i = 0;
  std::uint8_t j = 0;
  for (std::size_t n = 0; n < data.size(); ++n) {
    // The casts wrap at 256, so after 255 the index returns to 0.
    i = static_cast<std::uint8_t>(i + 1);
    j = static_cast<std::uint8_t>(j + s[i]);
    std::swap(s[i], s[j]);
    out[n] = data[n] ^ s[static_cast<std::uint8_t>(s[i] + s[j])];
  }
  return out;
}

std::optional<Bytes> CryptoBase::EncryptEx(BytesArg data, TextArg pass) const {
  if (!data || !pass) return std::nullopt;
  return Transform(*data, *pass);
}

std::optional<Bytes> CryptoBase::DecryptEx(BytesArg data, TextArg pass) const {
  return EncryptEx(data, pass);
}

std::optional<std::string> CryptoBase::EncryptEx(TextArg data, TextArg pass) const {
  if (!data || !pass) return std::nullopt;
  auto out = Transform(AsBytes(*data), *pass);
  if (!out) return std::nullopt;
  return core::utf8::Sanitize(AsText(*out));
}

std::optional<std::string> CryptoBase::DecryptEx(TextArg data, TextArg pass) const {
  return EncryptEx(data, pass);
}

std::optional<std::string> CryptoBase::Encrypt(TextArg data, TextArg pass, EncoderMode mode) const {
  if (!data || !pass) return std::nullopt;
  auto cipher = Transform(AsBytes(*data), *pass);
  if (!cipher) return std::nullopt;
  if (mode == EncoderMode::Base64Encoder) return ToBase64(*cipher);
  // Empty data yields nullopt here, since ByteToHex refuses empty input, while the Base64 branch
  // yields an empty string.
  return ByteToHex(std::span<const std::uint8_t>(*cipher));
}

std::optional<std::string> CryptoBase::Decrypt(TextArg data, TextArg pass, EncoderMode mode) const {
  if (!data || !pass) return std::nullopt;
  auto cipher = mode == EncoderMode::Base64Encoder ? FromBase64(*data) : HexToByte(*data);
  if (!cipher) return std::nullopt;
  auto plain = Transform(*cipher, *pass);
  if (!plain) return std::nullopt;
  return core::utf8::Sanitize(AsText(*plain));
}

std::optional<std::string> CryptoBase::Encrypt(TextArg data, TextArg pass) const {
  return Encrypt(data, pass, EncoderMode::HexEncoder);
}

std::optional<std::string> CryptoBase::Decrypt(TextArg data, TextArg pass) const {
  return Decrypt(data, pass, EncoderMode::HexEncoder);
}

std::optional<std::string> CryptoBase::ByteToHex(BytesArg data) const {
  if (!data || data->empty()) return std::nullopt;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(data->size() * 2);
  for (std::uint8_t b : *data) {
    // High nibble first: 0xAF becomes "AF".
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0x0F]);
  }
  return out;
}

// An odd length is refused because each byte takes two digits, and one bad digit discards the
// whole result.
std::optional<Bytes> CryptoBase::HexToByte(TextArg text) const {
  if (!text || text->empty() || text->size() % 2 != 0) return std::nullopt;
  Bytes out(text->size() / 2);
  for (std::size_t n = 0; n < out.size(); ++n) {
    const int high = HexDigit((*text)[2 * n]);
    const int low = HexDigit((*text)[2 * n + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out[n] = static_cast<std::uint8_t>((high << 4) | low);
  }
  return out;
}

std::string CryptoBase::ToBase64(std::span<const std::uint8_t> data) {
  if (data.empty()) return {};
  // Four characters per started group of three bytes: 5 bytes give 4 * ((5 + 2) / 3) = 8. The
  // closing NUL of EVP_EncodeBlock falls on the string's own terminator.
  std::string out(4 * ((data.size() + 2) / 3), '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                                      static_cast<int>(data.size()));
  out.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return out;
}

// Checks length, alphabet and padding itself, because EVP_DecodeBlock tolerates surrounding
// whitespace and does not take padding off its count.
std::optional<Bytes> CryptoBase::FromBase64(std::string_view text) {
  if (text.empty()) return Bytes{};
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  for (std::size_t n = 0; n < text.size(); ++n) {
    const char c = text[n];
    const bool alphabet =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    if (c == '=') {
      // Padding only in the last two places, and nothing but padding after it.
      if (n + 2 < text.size()) return std::nullopt;
      ++padding;
    } else if (!alphabet || padding > 0) {
      return std::nullopt;
    }
  }
  Bytes out(text.size() / 4 * 3);
  const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (written < 0 || static_cast<std::size_t>(written) < padding) return std::nullopt;
  // The decoder counts padding as zero bytes: "TQ==" reports 3 written, and taking off 2 for
  // padding leaves the single byte "M".
  out.resize(static_cast<std::size_t>(written) - padding);
  return out;
}

}  // namespace wsnet
