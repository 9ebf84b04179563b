/*
 * Checks LocalizeUtil's key lookup, numbered descriptions, server overrides and placeholder
 * formatting against small tables held in memory. Use swaps in a ResourceText loader that serves
 * the given XML and then reloads, because LocalizeUtil keeps its table in static state between
 * calls. TearDown puts the earlier loader back and reloads again, so no text leaks into the next
 * test.
 */
#include <gtest/gtest.h>

#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/core/ScopedHook.h"
#include "core/Log.h"

namespace {

class LocalizeUtilTest : public ::testing::Test {
 protected:
  void Use(const std::string& table) {
    // The lambda holds its own copy of table, since the hook is called after Use's argument may be
    // gone.
    loader = engine::ScopedHook(&ResourceText::SetLoader,
                                [table](const std::string& path) -> std::optional<std::string> {
                                  if (path == "LocalizeEN") return table;
                                  return std::nullopt;
                                });
    LocalizeUtil::Reload();
  }
  void TearDown() override {
    // Restore comes before Reload; the other way round the rebuilt table would still hold this
    // test's texts.
    loader.Restore();
    LocalizeUtil::Reload();
  }
  engine::ScopedHook loader;
};

TEST_F(LocalizeUtilTest, KeysIgnoreCaseAndMissingKeysAreEmpty) {
  Use("<language><NoVideoDes>No more videos</NoVideoDes><description_9>Message</description_9></language>");
  EXPECT_EQ(LocalizeUtil::GetText("NoVideoDes"), "No more videos");
  EXPECT_EQ(LocalizeUtil::GetText("novideodes"), "No more videos");
  EXPECT_EQ(LocalizeUtil::GetText("NOVIDEODES"), "No more videos");
  EXPECT_EQ(LocalizeUtil::GetText("Absent"), "");
  // The id becomes part of the key: 9 finds description_9, while 10 has no entry and gives an
  // empty string.
  EXPECT_EQ(LocalizeUtil::GetDescByID(9), "Message");
  EXPECT_EQ(LocalizeUtil::GetDescByID(10), "");
}

TEST_F(LocalizeUtilTest, DuplicateKeyIsAResourceErrorAndTheFirstEntryStays) {
  wslog::Capture log;
  Use("<language><Tips>first</Tips><TIPS>second</TIPS></language>");
  EXPECT_EQ(LocalizeUtil::GetText("tips"), "first");
  EXPECT_TRUE(log.Contains("Duplicate key"));
}

TEST_F(LocalizeUtilTest, ServerTextsReplaceEntries) {
  Use("<language><Rule>old</Rule></language>");
  LocalizeUtil::SetContentByKey("RULE", "from server");
  EXPECT_EQ(LocalizeUtil::GetText("rule"), "from server");
}

TEST_F(LocalizeUtilTest, FormatsPlaceholders) {
  struct Case {
    std::string format;
    std::vector<std::string> args;
    std::string expected;
  };
  // An index without an argument, an unclosed brace and a non-numeric name stay in the text as
  // written. Doubled braces give one literal brace, and whatever follows a colon after the index
  // is dropped.
  const Case cases[] = {
      {"{0} USD", {"1.5"}, "1.5 USD"},
      {"{1} of {0}, again {1}", {"a", "b"}, "b of a, again b"},
      {"{{0}} is literal", {"x"}, "{0} is literal"},
      {"{0:N2} keeps the index", {"7"}, "7 keeps the index"},
      {"missing {2}", {"a"}, "missing {2}"},
      {"unclosed {0", {"a"}, "unclosed {0"},
      {"{name} not an index", {"a"}, "{name} not an index"},
      {"", {"a"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(LocalizeUtil::Format(c.format, c.args), c.expected);
  }
  Use("<language><Spins>Spins today: {0}</Spins></language>");
  EXPECT_EQ(LocalizeUtil::GetText("spins", 3), "Spins today: 3");
}

}  // namespace
