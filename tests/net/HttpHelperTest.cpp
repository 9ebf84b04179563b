/*
 * Tests the HTTP helper that turns a URL, method and fields into a transfer and hands the reply to
 * a callback. Requests run on pooled runners: one is busy until its reply has been handled, then
 * it can serve again. Most cases use FakeTransport, which holds requests until the test completes
 * them by index, so the order of replies is under control. The unreachable host case uses a real
 * loopback transport and has to be pumped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "net/HttpHelper.h"
#include "tests/net/support/FakeTransport.h"
#include "tests/net/support/LoopbackTransport.h"

namespace wsnet {
namespace {

using test::FakeTransport;

// Bytes become a fixed marker, so one list of strings can show both what arrived and whether it
// came as text or as bytes.
std::string TextOf(const HttpValue& v) {
  const auto* text = std::get_if<std::string>(&v);
  return text ? *text : "<bytes>";
}

TEST(HttpHelperTest, BusyRunnersAreNotSharedAndIdleOnesAreReusedInPoolOrder) {
  FakeTransport transport;
  HttpHelper http(transport);
  std::vector<std::string> replies;
  const auto record = [&](const HttpValue& v) { replies.push_back(TextOf(v)); };
  http.Request("http://a/1", "post", {{"data", std::string("x")}}, record, "text");
  http.Request("http://a/2", "post", {{"data", std::string("y")}}, record, "text");
  // The second request came while the first was still open, so the pool had to grow to two
  // runners.
  ASSERT_EQ(http.poolItemList().size(), 2u);
  EXPECT_FALSE(http.poolItemList()[0]->isDone);

  // Completion order, not request order.
  transport.Reply(1, "second");
  transport.Reply(0, "first");
  EXPECT_EQ(replies, (std::vector<std::string>{"second", "first"}));

  // Both runners are idle now. The one at index 0 is taken although it finished last, because the
  // pool is searched from the front.
  http.Request("http://a/3", "post", {}, record, "text");
  EXPECT_EQ(http.poolItemList().size(), 2u);
  EXPECT_EQ(http.poolItemList()[0]->url, "http://a/3");
  EXPECT_FALSE(http.poolItemList()[0]->isDone);
  EXPECT_TRUE(http.poolItemList()[1]->isDone);
}

TEST(HttpHelperTest, OnlyLowercaseGetSendsAQuery) {
  struct Case {
    std::string method;
    bool post;
    std::string url;
  };
  // The comparison is case-sensitive: "GET" is sent as a post, like every other method here that
  // is not exactly "get". A post leaves the URL alone and carries the two fields in its body.
  const std::vector<Case> cases = {
      {"get", false, "http://h/a/b.php?x=1&y=z"},
      {"GET", true, "http://h/a/b.php"},
      {"post", true, "http://h/a/b.php"},
      {"put", true, "http://h/a/b.php"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    FakeTransport transport;
    HttpHelper http(transport, 12.5);
    http.Request("http://h/a/b.php", c.method, {{"x", 1LL}, {"y", std::string("z")}}, nullptr, "text");
    ASSERT_EQ(transport.Count(), 1u);
    EXPECT_EQ(transport.At(0).post, c.post);
    EXPECT_EQ(transport.At(0).url, c.url);
    EXPECT_EQ(transport.At(0).timeoutSeconds, 12.5);
    if (c.post) {
      EXPECT_EQ(transport.At(0).fields.size(), 2u);
    }
  }
}

TEST(HttpHelperTest, CreateGetDataJoinsWithoutEscaping) {
  struct Case {
    std::string url;
    HttpFields fields;
    std::string expected;
  };
  // The separator is "?" unless the URL already has a query, then "&". It is added even with no
  // fields, which leaves it at the end. Values go in as they are, so a caller whose value holds a
  // space or "&" must escape it first.
  const std::vector<Case> cases = {
      {"a/b.php", {{"x", 1LL}, {"y", std::string("z")}}, "a/b.php?x=1&y=z"},
      {"a/b.php?k=v", {{"x", 1LL}}, "a/b.php?k=v&x=1"},
      {"a/b.php", {}, "a/b.php?"},
      {"a/b.php?k=v", {}, "a/b.php?k=v&"},
      {"a/b.php", {{"q", std::string("a b&c")}}, "a/b.php?q=a b&c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(HttpHelper::CreateGetData(c.url, c.fields), c.expected);
  }
}

TEST(HttpHelperTest, BytesBecomeAFilePart) {
  const auto form =
      HttpHelper::CreatePostData({{"name", std::string("n")}, {"file", std::vector<std::uint8_t>{1, 2}}});
  // The field order is kept, and the bytes stay a byte vector instead of being turned into text.
  ASSERT_EQ(form.size(), 2u);
  EXPECT_EQ(std::get<std::string>(form[0].second), "n");
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(form[1].second), (std::vector<std::uint8_t>{1, 2}));
}

TEST(HttpHelperTest, EveryFailureIsTheTextErrorOnce) {
  struct Case {
    const char* name;
    HttpTransferResult result;
    std::string responseType;
    std::vector<std::string> expected;
  };
  // Failures arrive as the text "error" even when bytes were asked for, so a callback must be
  // ready for text in either case. A finished transfer with status 404 or 500 counts as a failure
  // and its body is dropped. An unknown response type means the callback is not run at all.
  const std::vector<Case> cases = {
      {"text", {true, "", 200, "{}"}, "text", {"{}"}},
      {"bytes", {true, "", 200, "{}"}, "byte", {"<bytes>"}},
      {"unknown kind drops the reply", {true, "", 200, "{}"}, "json", {}},
      {"http error status", {true, "", 500, "oops"}, "text", {"error"}},
      {"not found", {true, "", 404, ""}, "byte", {"error"}},
      {"transport error", {false, "Connection refused", 0, ""}, "text", {"error"}},
      {"incomplete", {false, "", 0, ""}, "text", {"error"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTransport transport;
    HttpHelper http(transport);
    std::vector<std::string> replies;
    http.Request(
        "http://h/x", "post", {}, [&](const HttpValue& v) { replies.push_back(TextOf(v)); }, c.responseType);
    transport.Complete(0, c.result);
    EXPECT_EQ(replies, c.expected);
    // The runner is given back in every case, also when the reply was dropped. Otherwise the pool
    // would grow with each failure.
    EXPECT_TRUE(http.poolItemList()[0]->isDone);
  }
}

TEST(HttpHelperTest, UnreachableHostGivesOneError) {
  test::LoopbackTransport transport;
  HttpHelper http(transport, 5);
  std::vector<std::string> replies;
  // Port 1 on loopback refuses the connection at once.
  http.Request(
      "http://127.0.0.1:1/x.php", "post", {{"data", std::string("00")}},
      [&](const HttpValue& v) { replies.push_back(TextOf(v)); }, "text");
  while (transport.WaitOne()) transport.Pump();
  // The callback runs once for the refused connection, with the same text as any other failure.
  EXPECT_EQ(replies, (std::vector<std::string>{"error"}));
}

TEST(HttpHelperTest, RequestFromACallbackUsesAnotherRunner) {
  FakeTransport transport;
  HttpHelper http(transport);
  http.Request(
      "http://a/1", "post", {},
      [&](const HttpValue&) { http.Request("http://a/2", "post", {}, nullptr, "text"); }, "text");
  // The callback runs inside this call, while runner 0 still counts as busy. The nested request
  // therefore gets a second runner and cannot overwrite the one whose reply is being handled.
  transport.Reply(0, "{}");
  ASSERT_EQ(http.poolItemList().size(), 2u);
  EXPECT_TRUE(http.poolItemList()[0]->isDone);
  EXPECT_EQ(http.poolItemList()[1]->url, "http://a/2");
  EXPECT_FALSE(http.poolItemList()[1]->isDone);
}

}  // namespace
}  // namespace wsnet
