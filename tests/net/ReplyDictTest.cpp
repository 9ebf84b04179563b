/*
 * Checks how reply text becomes typed values and how requests are wrapped for the wire.
 * ReplyDict::Parse takes only a JSON object, refuses text nested too deep and can cut long texts;
 * its accessors then return an empty optional for a value that does not fit the type asked for.
 * RequestEnvelope turns JSON into hex text under a pass phrase, and its Decode applies the same
 * object and depth rules to the result. A wslog::Capture collects the log lines that a refusal or
 * a cut has to leave.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/Log.h"
#include "net/envelope/ReplyDict.h"
#include "net/envelope/RequestEnvelope.h"

namespace wsnet {
namespace {

// Covers plain text, blanks, other JSON types, broken objects, text after the closing brace and a
// byte that is not valid UTF-8. Blanks around an object are accepted, and an empty object is a
// valid reply, not a failure.
TEST(ReplyDictTest, ParseAcceptsOnlyAnObject) {
  for (const char* text : {"error", "", "   ", "[1,2]", "12", "\"x\"", "null", "{", "{\"a\":}", "{\"a\":1}x",
                           "{\"a\":\"\xFF\"}"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ReplyDict::Parse(text));
  }
  ASSERT_TRUE(ReplyDict::Parse(" {} "));
  EXPECT_EQ(ReplyDict::Parse("{}")->Size(), 0u);
}

// Even levels open a map and odd ones a list, so the outermost is a map and the depth alone
// decides whether Parse accepts it. Closers are put in front to mirror the openers: depth 3 around
// 1 gives {"a":[{"a":1}]}.
std::string Nested(int depth, const std::string& inner) {
  // {"a":[{"a":[ ... inner ... ]}]} with `depth` levels of maps and lists.
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    const bool map = i % 2 == 0;
    open += map ? "{\"a\":" : "[";
    close.insert(0, map ? "}" : "]");
  }
  return open + inner + close;
}

// A reply nested tens of thousands deep must be refused before any tree is
// built (it would otherwise overflow the stack); brackets inside strings do
// not count, so a deep-looking text value is fine.
TEST(ReplyDictTest, DeeplyNestedTextIsRefusedWithALogLine) {
  struct Case {
    int depth;
    bool accepted;
  };
  // Checks both sides of the limit: kMaxDepth itself is still accepted and one more level is
  // refused. Each case has its own capture, so a log line from an earlier case cannot count for a
  // later one.
  for (const Case c : {Case{1, true}, Case{ReplyDict::kMaxDepth, true}, Case{ReplyDict::kMaxDepth + 1, false},
                       Case{100000, false}}) {
    SCOPED_TRACE(c.depth);
    wslog::Capture log;
    const auto reply = ReplyDict::Parse(Nested(c.depth, "1"));
    EXPECT_EQ(reply.has_value(), c.accepted);
    EXPECT_EQ(log.Contains("[ReplyDict]"), !c.accepted);
  }
  const std::string brackets(5000, '[');
  // After the 5000 brackets the text holds an escaped quote and a brace, hence the size plus 2. A
  // depth scan that took the escaped quote for the end of the string would count what follows
  // wrongly. The real map after it must still be read.
  const auto text = ReplyDict::Parse("{\"msg\":\"" + brackets + "\\\"{\",\"b\":{\"c\":1}}");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->String("msg")->size(), brackets.size() + 2);
  EXPECT_EQ(text->Map("b")->Int("c"), 1);
}

// A request decoded by the server goes through the same refusal.
TEST(RequestEnvelopeTest, DeeplyNestedRequestIsRefused) {
  // Encode does not look at the nesting and succeeds; the refusal comes from Decode.
  const auto data = RequestEnvelope::Encode(Nested(50000, "0"), "pass phrase");
  ASSERT_TRUE(data);
  wslog::Capture log;
  EXPECT_FALSE(RequestEnvelope::Decode(*data, "pass phrase"));
  EXPECT_TRUE(log.Contains("nested deeper"));
}

// Texts meant for the player are cut to a bound at a character boundary,
// wherever they sit in the reply; short ones and other values are untouched.
TEST(ReplyDictTest, BoundedParseCutsLongTextsAtACharacterBoundary) {
  const std::string longAscii(1 << 20, 'x');
  std::string longChinese;
  for (int i = 0; i < 1000; ++i) longChinese += "\xe4\xb8\xad";  // 3 bytes each
  wslog::Capture log;
  // The second argument is the bound in bytes for each text. The ellipsis comes on top, so the cut
  // retMsg has 103 bytes.
  const auto reply = ReplyDict::Parse(R"({"retMsg":")" + longAscii + R"(","list":[{"content":")" + longChinese +
                                          R"("}],"short":"ok","n":12})",
                                      100);
  ASSERT_TRUE(reply);
  EXPECT_EQ(*reply->String("retMsg"), std::string(100, 'x') + "\u2026");
  const auto item = reply->List("list")->at(0).AsMap();
  // 33 whole characters fit in 100 bytes; none is split.
  EXPECT_EQ(*item->String("content"), longChinese.substr(0, 99) + "\u2026");
  EXPECT_EQ(reply->String("short"), "ok");
  EXPECT_EQ(reply->Int("n"), 12);
  EXPECT_TRUE(log.Contains("[ReplyDict]"));

  // Seven bytes with a bound of 7: a text that just fits is neither cut nor given an ellipsis.
  EXPECT_EQ(ReplyDict::Parse(R"({"a":"exactly"})", 7)->String("a"), "exactly");
}

// Each value is read through its text form.
TEST(ReplyDictTest, AccessorsReadThroughTheTextForm) {
  // One JSON value and what each accessor must return for it; an empty optional means that the
  // accessor refuses the value.
  struct Case {
    std::string json;
    std::optional<std::string> text;
    std::optional<std::int32_t> i;
    std::optional<std::int64_t> l;
    std::optional<double> d;
    std::optional<bool> b;
  };
  const auto none = std::nullopt;
  // Whole numbers need a text that is an integer in range: 12.0 has the text form 12 and passes,
  // while the string 1e3 is only a double. 2147483648 is one above the 32-bit maximum, so only
  // Long and Double take it. Booleans come from true or false in any case, never from 1. Null,
  // maps and lists have no text form.
  const std::vector<Case> cases = {
      {"12", "12", 12, 12, 12.0, none},
      {"\"12\"", "12", 12, 12, 12.0, none},
      {"\" 12 \"", " 12 ", 12, 12, 12.0, none},
      {"\"+7\"", "+7", 7, 7, 7.0, none},
      {"\"-5\"", "-5", -5, -5, -5.0, none},
      {"\"12a\"", "12a", none, none, none, none},
      {"\"\"", "", none, none, none, none},
      {"12.5", "12.5", none, none, 12.5, none},
      {"12.0", "12", 12, 12, 12.0, none},
      {"\"1e3\"", "1e3", none, none, 1000.0, none},
      {"2147483648", "2147483648", none, 2147483648LL, 2147483648.0, none},
      {"-2147483648", "-2147483648", INT32_MIN, INT32_MIN, -2147483648.0, none},
      {"99999999999999999999", "1e+20", none, none, 1e20, none},
      {"\"NaN\"", "NaN", none, none, none, none},
      {"true", "true", none, none, none, true},
      {"\"TRUE\"", "TRUE", none, none, none, true},
      {"\"False\"", "False", none, none, none, false},
      {"\"yes\"", "yes", none, none, none, none},
      {"1", "1", 1, 1, 1.0, none},
      {"null", none, none, none, none, none},
      {"{\"x\":1}", none, none, none, none, none},
      {"[1]", none, none, none, none, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto dict = ReplyDict::Parse("{\"v\":" + c.json + "}");
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->String("v"), c.text);
    EXPECT_EQ(dict->Int("v"), c.i);
    EXPECT_EQ(dict->Long("v"), c.l);
    EXPECT_EQ(dict->Double("v"), c.d);
    EXPECT_EQ(dict->Bool("v"), c.b);
  }
}

TEST(ReplyDictTest, MissingKeyIsNoneForEveryAccessor) {
  const auto dict = ReplyDict::Parse("{\"result\":\"success\",\"n\":null}");
  ASSERT_TRUE(dict);
  EXPECT_FALSE(dict->Has("score"));
  // A key with a null value is present, and only Get tells it from a missing one.
  EXPECT_TRUE(dict->Has("n"));
  EXPECT_TRUE(dict->Get("n").IsNull());
  EXPECT_TRUE(dict->Get("score").IsMissing());
  EXPECT_FALSE(dict->String("score"));
  EXPECT_FALSE(dict->Int("score"));
  EXPECT_FALSE(dict->Bool("score"));
  EXPECT_FALSE(dict->Map("score"));
  EXPECT_FALSE(dict->List("score"));
  EXPECT_FALSE(dict->Map("result"));
}

TEST(ReplyDictTest, NestedValuesOutliveTheParsedReply) {
  // Both are declared outside the block, so they are read after the reply they came from has been
  // destroyed. The values must therefore keep their data alive themselves.
  std::optional<ReplyDict> task;
  std::vector<ReplyValue> ids;
  {
    const auto reply = ReplyDict::Parse(R"({"list":[{"id":"7","name":"任务"}],"ids":[3,"4"]})");
    ASSERT_TRUE(reply);
    auto list = reply->List("list");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    task = (*list)[0].AsMap();
    ids = *reply->List("ids");
  }
  ASSERT_TRUE(task);
  EXPECT_EQ(task->Int("id"), 7);
  EXPECT_EQ(task->String("name"), "任务");
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0].AsInt(), 3);
  EXPECT_EQ(ids[1].AsInt(), 4);
}

TEST(ReplyDictTest, KeysKeepDocumentOrder) {
  // The keys are deliberately not in alphabetical order, so a sorted map would fail both here and
  // in the dump.
  const auto dict = ReplyDict::Parse(R"({"b":1,"a":2,"c":{"z":0}})");
  ASSERT_TRUE(dict);
  EXPECT_EQ(dict->Keys(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(dict->Dump(), R"({"b":1,"a":2,"c":{"z":0}})");
  EXPECT_EQ(ReplyDict().Size(), 0u);
}

TEST(RequestEnvelopeTest, EncodesAndDecodesARequest) {
  const std::string pass = "dev-pass-phrase";
  const std::string json = R"({"appId":"a","deviceId":"d","sid":null,"nick":"\u5c0f"})";
  const auto data = RequestEnvelope::Encode(json, pass);
  ASSERT_TRUE(data);
  // The cipher keeps the length and hex writes two characters for each byte, so nothing else may
  // be added to the data.
  EXPECT_EQ(data->size(), 2 * json.size());
  EXPECT_EQ(RequestEnvelope::DecodeText(*data, pass), json);
  const auto request = RequestEnvelope::Decode(*data, pass);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->Keys(), (std::vector<std::string>{"appId", "deviceId", "sid", "nick"}));
  // The raw string sends the escape itself, six characters, and DecodeText returns it unchanged;
  // only parsing turns it into the character.
  EXPECT_EQ(request->String("nick"), "小");

  EXPECT_FALSE(RequestEnvelope::Decode("not hex", pass));
  // The wrong pass phrase yields other bytes, which are refused because they do not parse as an
  // object. The array in the next check decrypts correctly and is refused for its type.
  EXPECT_FALSE(RequestEnvelope::Decode(*data, "wrong-pass-phrase"));
  EXPECT_FALSE(RequestEnvelope::Decode(*RequestEnvelope::Encode("[1,2]", pass), pass));
  EXPECT_FALSE(RequestEnvelope::Encode(json, ""));
}

}  // namespace
}  // namespace wsnet
