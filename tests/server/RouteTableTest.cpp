/*
 * Checks two functions on tables of examples, without a server or database: one reduces a request
 * path and a prefix to the path a route is looked up by, the other decides whether one dotted
 * version is older than another.
 */
#include <gtest/gtest.h>

#include "server/endpoints/VersionCompare.h"
#include "server/http/RouteTable.h"

namespace wsserver {
namespace {

// The client writes "{0}/x.php" and "{0}x.php" under a prefix that may end in "/".
TEST(RouteTableTest, NormalisePathFoldsSlashesAndDropsThePrefixPath) {
  struct Case {
    const char* path;
    const char* prefix;
    const char* want;
  };
  // The last path lies outside the "/api/" prefix and must come through unchanged.
  const Case cases[] = {
      {"/login.php", "/", "/login.php"},
      {"//getnoticelist.php", "/", "/getnoticelist.php"},
      {"/api/login.php", "/api/", "/login.php"},
      {"/api//getnoticelist.php", "/api/", "/getnoticelist.php"},
      {"/usercenter/getserverlist.php", "/api/", "/usercenter/getserverlist.php"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(RouteTable::NormalisePath(c.path, c.prefix), c.want);
  }
}

TEST(RouteTableTest, VersionsCompareNumberByNumber) {
  struct Case {
    const char* version;
    const char* latest;
    bool older;
  };
  // Parts compare as numbers, so 1.10 is newer than 1.9. An empty latest version makes nothing
  // older, while an empty client version is older than 1.0.
  const Case cases[] = {{"1.0", "1.2", true},  {"1.2", "1.2", false}, {"1.10", "1.9", false},
                        {"1.9", "1.10", true}, {"1", "1.0.1", true},  {"2.0", "1.99", false},
                        {"1.0", "", false},    {"", "1.0", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " vs " + c.latest);
    EXPECT_EQ(VersionCompare::IsOlder(c.version, c.latest), c.older);
  }
}

}  // namespace
}  // namespace wsserver
