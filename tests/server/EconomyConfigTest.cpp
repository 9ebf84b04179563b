/*
 * Checks that the economy configuration loads when it is valid and is refused with a useful reason
 * when it is not. One test reads the development configuration from the source tree. The other
 * starts from the valid test configuration, merges one bad value into it per case and expects the
 * parser to fail with an error that names the problem. Text that is not JSON and a file that does
 * not exist are tried last.
 */
#include <gtest/gtest.h>

#include "server/config/EconomyConfig.h"
#include "tests/server/TestServer.h"

namespace wsserver {
namespace {

TEST(EconomyConfigTest, TheDevelopmentConfigurationLoads) {
  std::string error;
  // The path is built from WS_SOURCE_DIR, which the build must define, so the test does not depend
  // on the working directory.
  auto c = EconomyConfig::Load(std::string(WS_SOURCE_DIR) + "/etc/economy-server.dev.json", error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->passPhrase.size(), 15u);
  ASSERT_NE(c->FindTier(1), nullptr);
  EXPECT_EQ(c->FindTier(1)->score, 100000);
  EXPECT_NE(c->FindEvent(100, 2010), nullptr);
}

TEST(EconomyConfigTest, BadConfigurationsAreRefusedWithAReason) {
  struct Case {
    const char* name;
    const char* patch;  // merged into the valid test configuration
    const char* reason;
  };
  const Case cases[] = {
      {"no pass phrase", R"({"passPhrase": ""})", "passPhrase"},
      {"short admin token", R"({"adminToken": "short"})", "adminToken"},
      {"wrong type", R"({"initScore": "lots"})", "initScore"},
      {"negative first-login points", R"({"initScore": -5})", "initScore"},
      {"negative event points", R"({"events": [{"targetType": 100, "targetId": 1, "points": -1}]})",
       "negative"},
      {"event twice",
       R"({"events": [{"targetType": 100, "targetId": 1}, {"targetType": 100, "targetId": 1}]})", "twice"},
      {"free tier", R"({"redpacketList": [{"type": 1, "amount": 10, "score": 0}]})", "positive"},
      {"tier twice",
       R"({"redpacketList": [{"type": 1, "amount": 1, "score": 1}, {"type": 1, "amount": 1, "score": 1}]})",
       "twice"},
      {"task without target", R"({"tasks": [{"taskId": 1, "targetCount": 0}]})", "task"},
      {"zone out of range", R"({"dayUtcOffsetMinutes": 5000})", "dayUtcOffsetMinutes"},
      {"limited conditions not an object", R"({"limitedCond": []})", "limitedCond"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto json = wstest::TestConfigJson();
    // A merge patch replaces an array as a whole, so a patched "events" or "redpacketList" holds
    // just the entries of the case. The configuration is built anew for each case, so no patch
    // carries over to the next.
    json.merge_patch(nlohmann::ordered_json::parse(c.patch));
    std::string error;
    EXPECT_FALSE(EconomyConfig::Parse(json.dump(), error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(EconomyConfig::Parse("{not json", error));
  EXPECT_FALSE(EconomyConfig::Load("/nonexistent/economy.json", error));
  EXPECT_NE(error.find("/nonexistent/economy.json"), std::string::npos);
}

}  // namespace
}  // namespace wsserver
