/*
 * Checks an RC4 cipher and its hex and Base64 text forms against published vectors, by round trips
 * and by input that must be refused. Encrypt runs the raw transform and then the text encoding;
 * Decrypt decodes first and then applies the transform with the same pass phrase. Refused input
 * comes back as an empty optional, not as an exception or a partial result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/envelope/CryptoBase.h"

namespace wsnet {
namespace {

const CryptoBase& Crypto() {
  return CryptoBase::Instance();
}

// Decodes the expected keystreams apart from the code under test, whose own HexToByte refuses
// lower case. The loop steps over whole pairs, so an odd last digit would be dropped.
Bytes FromHexLower(std::string_view hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

TEST(CryptoBaseTest, Rc4MatchesPublishedVectors) {
  struct Case {
    std::string key;
    std::string plain;
    std::string cipherHex;
  };
  const std::vector<Case> cases = {
      {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
      {"Wiki", "pedia", "1021BF0420"},
      {"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Without a mode argument the text form is upper-case hex. An empty optional equals no string,
    // so a refusal fails this check as well.
    EXPECT_EQ(Crypto().Encrypt(c.plain, c.key), c.cipherHex);
    EXPECT_EQ(Crypto().Decrypt(c.cipherHex, c.key), c.plain);
  }
}

TEST(CryptoBaseTest, Rc4KeystreamMatchesRfc6229) {
  struct Case {
    Bytes key;
    std::string keystream;  // from offset 0
  };
  const std::vector<Case> cases = {
      {{1, 2, 3, 4, 5}, "b2396305f03dc027ccc3524a0a1118a86982944f18fc82d589c403a47a0d0919"},
      {{1, 2, 3, 4, 5, 6, 7, 8}, "97ab8a1bf0afb96132f2f67258da15a8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keystream);
    const std::string key(c.key.begin(), c.key.end());
    // RC4 XORs its keystream into the data, so encrypting zeros yields the keystream itself. Two
    // hex digits make one byte: 64 digits need 32 zeros.
    const Bytes zeros(c.keystream.size() / 2, 0);
    const auto stream = Crypto().EncryptEx(std::span<const std::uint8_t>(zeros), key);
    ASSERT_TRUE(stream);
    EXPECT_EQ(*stream, FromHexLower(c.keystream));
    // Every call starts from the same keystream.
    EXPECT_EQ(Crypto().DecryptEx(std::span<const std::uint8_t>(zeros), key), stream);
  }
}

TEST(CryptoBaseTest, Base64MatchesRfc4648) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    SCOPED_TRACE(plain);
    const Bytes bytes(plain.begin(), plain.end());
    EXPECT_EQ(CryptoBase::ToBase64(bytes), encoded);
    EXPECT_EQ(CryptoBase::FromBase64(encoded), bytes);
  }
}

TEST(CryptoBaseTest, Base64DecoderRejectsMalformedText) {
  // The texts cover a length that is no multiple of four, a lone symbol whose 6 bits cannot fill a
  // byte, padding at the start or before more data, a character outside the alphabet and a
  // trailing newline.
  for (const char* text : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!A==", "=Zm9", "Zm9v\n", "Zm=v"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(CryptoBase::FromBase64(text));
    EXPECT_FALSE(Crypto().Decrypt(text, "pass", CryptoBase::EncoderMode::Base64Encoder));
  }
}

TEST(CryptoBaseTest, RoundTripsInBothFormsIncludingChineseText) {
  const std::string pass = "dev-pass-phrase";
  for (const std::string text :
       {"x", "{\"appId\":\"com.example\",\"sid\":null}", "恭喜获得红包 100 元", "\xF0\x9F\x98\x80 emoji"}) {
    SCOPED_TRACE(text);
    const auto hex = Crypto().Encrypt(text, pass, CryptoBase::EncoderMode::HexEncoder);
    ASSERT_TRUE(hex);
    // The cipher keeps the length and each byte becomes two digits. The size of a string counts
    // bytes, not characters, so this holds for the Chinese text too.
    EXPECT_EQ(hex->size(), 2 * text.size());
    EXPECT_EQ(hex->find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(Crypto().Decrypt(*hex, pass, CryptoBase::EncoderMode::HexEncoder), text);

    const auto b64 = Crypto().Encrypt(text, pass, CryptoBase::EncoderMode::Base64Encoder);
    ASSERT_TRUE(b64);
    EXPECT_EQ(Crypto().Decrypt(*b64, pass, CryptoBase::EncoderMode::Base64Encoder), text);
    // This passes whether the wrong pass phrase yields other text or no value; callers cannot
    // count on a refusal.
    EXPECT_NE(Crypto().Decrypt(*hex, "other-pass-phrase"), text);
  }
}

TEST(CryptoBaseTest, HexToByteAcceptsOnlyUppercasePairs) {
  EXPECT_EQ(Crypto().HexToByte("00FF7A09"), (Bytes{0x00, 0xFF, 0x7A, 0x09}));
  // Lower case, odd length, and the characters just outside both digit
  // ranges that a subtract-and-compare decoder would let through.
  for (const char* text :
       {"", "0", "ABC", "0a", "ff", ":0", "0?", "@0", "/0", "G0", " 0", "0\x01", "\xC3\xA9"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Crypto().HexToByte(text));
    // Decrypt defaults to the hex form and must pass the refusal on instead of decrypting the
    // pairs before the bad one.
    EXPECT_FALSE(Crypto().Decrypt(text, "pass"));
  }
}

TEST(CryptoBaseTest, NoneInNoneOut) {
  // A default-made argument means no input at all, which is distinct from input of length zero;
  // both are tried below.
  const TextArg none;
  EXPECT_FALSE(Crypto().Encrypt(none, "pass"));
  EXPECT_FALSE(Crypto().Encrypt("data", none));
  EXPECT_FALSE(Crypto().Decrypt(none, "pass", CryptoBase::EncoderMode::Base64Encoder));
  EXPECT_FALSE(Crypto().EncryptEx(BytesArg{}, "pass"));
  EXPECT_FALSE(Crypto().DecryptEx(TextArg{}, "pass"));
  EXPECT_FALSE(Crypto().ByteToHex(BytesArg{}));
  EXPECT_FALSE(Crypto().ByteToHex(Bytes{}));
  EXPECT_FALSE(Crypto().HexToByte(none));
  // An empty message has no hex form; an empty pass phrase is no key.
  EXPECT_FALSE(Crypto().Encrypt("", "pass"));
  EXPECT_FALSE(Crypto().Encrypt("data", ""));
  EXPECT_FALSE(Crypto().GetKey(Bytes{}, 256));
  EXPECT_EQ(Crypto().Encrypt("", "pass", CryptoBase::EncoderMode::Base64Encoder), "");
}

TEST(CryptoBaseTest, TextFormOfRawTransformIsValidUtf8) {
  // Cipher bytes are rarely valid UTF-8; the text form replaces what does not decode.
  const auto out = Crypto().EncryptEx(TextArg("Attack at dawn"), "Secret");
  ASSERT_TRUE(out);
  // These three bytes are U+FFFD, the replacement character. By the vector above the cipher starts
  // 45 A0, and A0 cannot follow an ASCII byte in UTF-8, so it is replaced. The original byte is
  // lost, so this form cannot be decrypted again.
  EXPECT_NE(out->find("\xEF\xBF\xBD"), std::string::npos);
  EXPECT_NE(*out, "Attack at dawn");
}

}  // namespace
}  // namespace wsnet
