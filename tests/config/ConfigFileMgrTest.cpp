/*
 * Checks how the text table is loaded, looked up and replaced. The fixture hooks a loader that
 * answers from its `files` map, so a test writes XML there and then forces a load; the table is
 * static, and a plain load leaves a table already in place. TearDown puts the earlier loader back
 * and forces one more load, so no test text stays behind for the next test.
 */
#include <gtest/gtest.h>

#include <map>

#include "config/ConfigFileMgr.h"
#include "config/ResourceText.h"
#include "engine/core/ScopedHook.h"
#include "core/Log.h"

namespace {

// Serves text resources from memory so a test can change a table between loads.
class InMemoryResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loader captures `this`, so it must not outlast the fixture object.
    loader = engine::ScopedHook(&ResourceText::SetLoader,
                                [this](const std::string& path) -> std::optional<std::string> {
                                  auto it = files.find(path);
                                  if (it == files.end()) return std::nullopt;
                                  return it->second;
                                });
  }
  void TearDown() override {
    // The loader goes back first; otherwise the load below would read the test's own table again.
    loader.Restore();
    ConfigFileMgr::LoadLocalizeXMLForce();
  }
  std::map<std::string, std::string> files;
  engine::ScopedHook loader;
};

using ConfigFileMgrTest = InMemoryResources;

TEST_F(ConfigFileMgrTest, KeysAreCaseSensitiveAndMissingKeysShowThemselves) {
  files["Config/LocalizeXML"] =
      "<language><Chinese><Ok>好</Ok></Chinese><English><Ok>Fine</Ok><ok>lower</ok></English></language>";
  ConfigFileMgr::LoadLocalizeXMLForce();
  EXPECT_EQ(ConfigFileMgr::GetContentByKey("Ok"), "Fine");
  EXPECT_EQ(ConfigFileMgr::GetContentByKey("ok"), "lower");
  // Differs from both stored keys by case alone, so the key itself comes back.
  EXPECT_EQ(ConfigFileMgr::GetContentByKey("OK"), "OK");
  EXPECT_EQ(ConfigFileMgr::GetContentByKey("Nope"), "Nope");
  EXPECT_EQ(ConfigFileMgr::GetLanguageEnum(), 10);
}

TEST_F(ConfigFileMgrTest, LoadsOnceUntilForced) {
  files["Config/LocalizeXML"] = "<language><English><Title>Old</Title></English></language>";
  ConfigFileMgr::LoadLocalizeXMLForce();
  files["Config/LocalizeXML"] = "<language><English><Title>New</Title></English></language>";
  ConfigFileMgr::LoadLocalizeXML();
  EXPECT_EQ(ConfigFileMgr::GetContentByKey("Title"), "Old");
  ConfigFileMgr::LoadLocalizeXMLForce();
  EXPECT_EQ(ConfigFileMgr::GetContentByKey("Title"), "New");
}

TEST_F(ConfigFileMgrTest, BrokenOrMissingTableIsLoggedAndShowsKeys) {
  struct Case {
    const char* name;
    std::optional<std::string> table;
    const char* logged;
  };
  const Case cases[] = {
      {"missing", std::nullopt, "missing"},
      {"not xml", std::string("<language><English>"), "does not parse"},
      {"no English section", std::string("<language><Chinese><A>x</A></Chinese></language>"), "no section"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files.clear();
    if (c.table) files["Config/LocalizeXML"] = *c.table;
    // A new capture for each case, so a line logged by an earlier one cannot count.
    wslog::Capture log;
    ConfigFileMgr::LoadLocalizeXMLForce();
    // In the last case the Chinese section does hold A; getting the key back shows that it is not
    // used instead.
    EXPECT_EQ(ConfigFileMgr::GetContentByKey("A"), "A");
    EXPECT_TRUE(log.Contains(c.logged));
  }
}

TEST_F(ConfigFileMgrTest, DeviceLanguageNeverChangesTheSection) {
  files["Config/LocalizeXML"] =
      "<language><Chinese><A>中</A></Chinese><English><A>en</A></English></language>";
  ConfigFileMgr::SetDeviceLanguage("ChineseSimplified");
  ConfigFileMgr::LoadLocalizeXMLForce();
  EXPECT_TRUE(ConfigFileMgr::IsChinese());
  // The device language moves IsChinese() but not the texts, which stay English.
  EXPECT_EQ(ConfigFileMgr::GetContentByKey("A"), "en");
  ConfigFileMgr::SetDeviceLanguage("English");
  EXPECT_FALSE(ConfigFileMgr::IsChinese());
}

}  // namespace
