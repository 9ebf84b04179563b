/*
 * Checks an AppConfig by loading JSON from text or from files and reading it back through dotted
 * paths and the named accessors. Lookups don't report errors: a missing or mistyped value gives
 * the caller's default. Loading does report them, through the return value and an error text, and
 * a failed load leaves the settings as they were. The last test compares the client's development
 * config with the server's, since both must use the same pass phrase.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/AppConfig.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

namespace {

class AppConfigTest : public ::testing::Test {
 protected:
  AppConfig config;  // a private instance, not the shared one
};

TEST_F(AppConfigTest, LooksUpDottedPathsWithTypedDefaults) {
  std::string error;
  ASSERT_TRUE(config.LoadText(R"({
    // comments are allowed
    "net": {"serverListUrl": "http://h/list.php", "isPrintLog": true, "httpTimeoutSeconds": 12.5},
    "ads": {"standin": {"duration": 5}},
    "count": 3, "text": "7"
  })",
                              error))
      << error;
  EXPECT_EQ(config.ServerListUrl(), "http://h/list.php");
  EXPECT_TRUE(config.GetBool("net.isPrintLog"));
  EXPECT_EQ(config.GetNumber("net.httpTimeoutSeconds"), 12.5);
  EXPECT_EQ(config.GetInt("ads.standin.duration"), 5);
  EXPECT_EQ(config.Section("ads.standin").value("duration", 0), 5);
  // Missing or mistyped values give the default.
  EXPECT_EQ(config.GetString("net.missing", "d"), "d");
  // There is no conversion between types: the string "7" is not read as a number, and the number 3
  // is not read as a string below.
  EXPECT_EQ(config.GetInt("text", -1), -1);
  EXPECT_EQ(config.GetString("count", "d"), "d");
  // The path goes on below a string, which has no members, and that counts as missing too.
  EXPECT_EQ(config.GetString("net.serverListUrl.deeper", "d"), "d");
  EXPECT_FALSE(config.GetBool("count", false));
  EXPECT_TRUE(config.Section("count").empty());
  EXPECT_EQ(config.HttpTimeoutSeconds(), 30.0);

  config.Set("net.serverListUrl", "http://other/list.php");
  // Creates the sections on the way to the value when they don't exist.
  config.Set("new.section.value", 4);
  EXPECT_EQ(config.ServerListUrl(), "http://other/list.php");
  EXPECT_EQ(config.GetInt("new.section.value"), 4);
  // Setting one value must leave its neighbours in the same section alone.
  EXPECT_TRUE(config.GetBool("net.isPrintLog"));
}

TEST_F(AppConfigTest, BadFilesAreRejectedAndKeepTheOldSettings) {
  std::string error;
  ASSERT_TRUE(config.LoadText(R"({"net": {"EncryptPWD": "x"}})", error));
  wstest::TempDir dir;
  struct Case {
    const char* content;
    const char* errorPart;
  };
  // The second case is valid JSON but an array, so it gets another message than the broken and the
  // empty file.
  const Case cases[] = {{"{ nope", "not valid JSON"}, {"[1, 2]", "JSON object"}, {"", "not valid JSON"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    // The temporary stream is closed at the end of the statement, so the content is on disk before
    // LoadFile reads it.
    std::ofstream(dir / "c.json") << c.content;
    // Without this, the message of the previous case could satisfy the check.
    error.clear();
    EXPECT_FALSE(config.LoadFile(dir / "c.json", error));
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    EXPECT_EQ(config.EncryptPWD(), "x");
  }
  EXPECT_FALSE(config.LoadFile(dir / "missing.json", error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST_F(AppConfigTest, DevelopmentConfigMatchesTheDevelopmentServer) {
  std::string error;
  ASSERT_TRUE(config.LoadFile(wstest::SourceDir() + "/etc/client.dev.json", error)) << error;
  std::ifstream serverFile(wstest::SourceDir() + "/etc/economy-server.dev.json");
  // With exceptions off, a parse failure gives a discarded value, which the is_object check
  // catches; the last argument allows comments in the file.
  nlohmann::json server = nlohmann::json::parse(serverFile, nullptr, false, true);
  ASSERT_TRUE(server.is_object());
  // Needed because two missing phrases would both read as "" and compare equal.
  EXPECT_FALSE(config.EncryptPWD().empty());
  EXPECT_EQ(config.EncryptPWD(), server.value("passPhrase", ""));
  // Accepts any port, as only the beginning of the address is compared.
  EXPECT_EQ(config.ServerListUrl().rfind("http://127.0.0.1:", 0), 0u);
}

}  // namespace
