// The fuzz target's world reaches the handlers behind every reward route:
// with no level prizes configured, or a route missing from its list, the
// fuzzer would only ever see the refusals in front of them.
#include <gtest/gtest.h>

#include <algorithm>

#include "net/envelope/ReplyDict.h"
#include "tests/server/FuzzWorld.h"

namespace wstest {
namespace {

TEST(FuzzWorldTest, RewardRoutesAreListedAndAnswerPastTheirChecks) {
  FuzzWorld world;
  ASSERT_FALSE(world.Sid().empty());
  const auto& paths = world.Paths();
  struct Case {
    const char* path;
    const char* body;
    const char* key;  // a field only a handled request answers
  };
  const Case cases[] = {
      {"/getlevelprizedata.php", R"({"sid":"$SID","type":1})", "prizeList"},
      {"/claimlevelprize.php", R"({"sid":"$SID","type":1,"prizeId":7})", "score"},
      {"/event.php", R"({"sid":"$SID","targetType":100,"targetId":2010,"targetExtra":0,"finishCount":1})",
       "changeScoreList"},
      {"/exchangevoucher.php", R"({"sid":"$SID"})", "result"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_NE(std::find(paths.begin(), paths.end(), c.path), paths.end());
    auto reply = wsnet::ReplyDict::Parse(world.Handle(c.path, c.body, true).body);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->Has(c.key)) << reply->Dump();
  }
}

}  // namespace
}  // namespace wstest
