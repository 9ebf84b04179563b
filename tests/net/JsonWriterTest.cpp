/*
 * Tests the writer that builds the compact JSON objects sent to the server. Text is quoted with
 * everything outside printable ASCII escaped, members keep the order in which they were first
 * added, and the last test reads the output back through ReplyDict to show that nothing is lost.
 */
#include <gtest/gtest.h>

#include <vector>

#include "net/envelope/JsonWriter.h"
#include "net/envelope/ReplyDict.h"

namespace wsnet {
namespace {

TEST(JsonWriterTest, QuotesWithTheServerEscapes) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  // Characters beyond 16 bits need two escapes. Bytes that do not form valid UTF-8 are replaced
  // one by one with U+FFFD, so the two bytes of the cut-off sequence give two replacements. The
  // explicit lengths are needed where the text holds a zero byte.
  const std::vector<Case> cases = {
      {"plain / text ~", "\"plain / text ~\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
      {std::string("\x01\x1F\x7F", 3), "\"\\u0001\\u001f\\u007f\""},
      {std::string("\0", 1), "\"\\u0000\""},
      {"你好", "\"\\u4f60\\u597d\""},
      {"é", "\"\\u00e9\""},
      {"\xF0\x9F\x98\x80", "\"\\ud83d\\ude00\""},  // outside 16 bits: two UTF-16 halves
      {"a\xFFz", "\"a\\ufffdz\""},                 // not UTF-8
      {"\xE4\xBD", "\"\\ufffd\\ufffd\""},          // truncated sequence
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quoted);
    EXPECT_EQ(JsonWriter::Quote(c.text), c.quoted);
  }
}

TEST(JsonWriterTest, WritesCompactObjectInInsertionOrder) {
  JsonWriter w;
  // A string literal converts to bool more readily than to std::string, so Add must take literals
  // directly, or "appId" would be written as true. An empty optional is written as null.
  w.Add("appId", "com.example.ws")
      .Add("deviceId", std::string("dev-1"))
      .AddNull("sid")
      .Add("level", -3)
      .Add("big", std::int64_t{2147483647})
      .Add("double", false)
      .Add("name", std::optional<std::string>{})
      .Add("nick", "小明");
  EXPECT_EQ(w.ToString(),
            "{\"appId\":\"com.example.ws\",\"deviceId\":\"dev-1\",\"sid\":null,\"level\":-3,"
            "\"big\":2147483647,\"double\":false,\"name\":null,\"nick\":\"\\u5c0f\\u660e\"}");
}

TEST(JsonWriterTest, AddingAKeyAgainReplacesItInPlace) {
  JsonWriter w;
  w.Add("a", 1).Add("b", 2).Add("a", "x");
  EXPECT_EQ(w.ToString(), "{\"a\":\"x\",\"b\":2}");
  EXPECT_EQ(JsonWriter().ToString(), "{}");
}

TEST(JsonWriterTest, OutputReadsBackUnchanged) {
  const std::string awkward = "line\nquote\" back\\ 你好 \xF0\x9F\x98\x80 \x01";
  JsonWriter w;
  // AddRaw puts the text in unquoted, which is why "nested" reads back as a map and not as a
  // string.
  w.Add("text", awkward).Add("n", 42).Add("flag", true).AddRaw("nested", "{\"k\":[1,2]}");
  const auto dict = ReplyDict::Parse(w.ToString());
  ASSERT_TRUE(dict);
  EXPECT_EQ(dict->String("text"), awkward);
  EXPECT_EQ(dict->Int("n"), 42);
  EXPECT_EQ(dict->Bool("flag"), true);
  ASSERT_TRUE(dict->Map("nested"));
  EXPECT_EQ(dict->Map("nested")->List("k")->size(), 2u);
}

}  // namespace
}  // namespace wsnet
