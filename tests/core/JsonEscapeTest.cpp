/*
 * Checks the JSON string escaping under two rule sets, one that keeps UTF-8 as it is and one that
 * writes pure ASCII. A table fixes the exact output of both, and a standard parser then confirms
 * that the results read back as the original text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/JsonEscape.h"

namespace core {
namespace {

constexpr JsonEscapeRules kKeepUtf8{.shortBackspaceAndFormFeed = false, .asciiOnly = false};
constexpr JsonEscapeRules kAsciiOnly{.shortBackspaceAndFormFeed = true, .asciiOnly = true};

TEST(JsonEscapeTest, EachRuleSetWritesItsOwnForms) {
  struct Case {
    const char* name;
    std::string text;
    std::string keepUtf8;
    std::string asciiOnly;
  };
  // The rule sets also differ on a malformed byte: the first passes it through unchanged, the
  // second writes U+FFFD. U+1F600 needs a pair in ASCII form: less 0x10000 it is 0xF600, whose
  // upper ten bits give d83d and lower ten de00.
  const std::vector<Case> cases = {
      {"quote and backslash", "a\"b\\c", "a\\\"b\\\\c", "a\\\"b\\\\c"},
      {"short controls", "\n\r\t", "\\n\\r\\t", "\\n\\r\\t"},
      {"backspace and form feed", "\b\f", "\\u0008\\u000c", "\\b\\f"},
      {"other controls", std::string("\0\x1F", 2), "\\u0000\\u001f", "\\u0000\\u001f"},
      {"delete", "\x7F", "\x7F", "\\u007f"},
      {"non-ascii", "é你", "é你", "\\u00e9\\u4f60"},
      {"outside 16 bits", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\\ud83d\\ude00"},
      {"malformed byte", "a\xFFz", "a\xFFz", "a\\ufffdz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JsonEscaped(c.text, kKeepUtf8), c.keepUtf8);
    EXPECT_EQ(JsonEscaped(c.text, kAsciiOnly), c.asciiOnly);
  }
}

TEST(JsonEscapeTest, AStandardParserReadsTheTextBack) {
  const std::string text = "say \"hi\"\\ \x01\b\f\n tab\t 你好 \xF0\x9F\x98\x80";
  for (const auto& rules : {kKeepUtf8, kAsciiOnly}) {
    // The function returns the body alone, so the quotes are added here to make it a JSON value.
    const auto parsed = nlohmann::json::parse("\"" + JsonEscaped(text, rules) + "\"");
    EXPECT_EQ(parsed.get<std::string>(), text);
  }
}

TEST(JsonEscapeTest, AppendAddsToWhatIsThere) {
  std::string out = "{\"k\":\"";
  AppendJsonEscaped(out, "v\"");
  EXPECT_EQ(out, "{\"k\":\"v\\\"");
}

}  // namespace
}  // namespace core
