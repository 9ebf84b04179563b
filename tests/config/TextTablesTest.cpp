// The shipped text tables hold every key the code looks up, parse, and have
// no duplicate keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <pugixml.hpp>
#include <set>

#include "config/ConfigFileMgr.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/log/Log.h"

namespace {

class TextTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResourceText::SetLoader({});
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
  }
};

TEST_F(TextTablesTest, TablesParseWithoutDuplicateKeys) {
  wslog::Capture log;
  LocalizeUtil::Reload();
  ConfigFileMgr::LoadLocalizeXMLForce();
  EXPECT_FALSE(log.Contains("[LocalizeUtil]")) << "LocalizeEN has errors";
  EXPECT_FALSE(log.Contains("[ConfigFileMgr]")) << "Config/LocalizeXML has errors";

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(WS_SOURCE_DIR "/resources/Config/LocalizeXML.xml"));
  std::set<std::string> seen;
  for (pugi::xml_node item : doc.child("language").child("English").children()) {
    EXPECT_TRUE(seen.insert(item.name()).second) << "duplicate " << item.name();
  }
}

TEST_F(TextTablesTest, KeysLookedUpByTheCodeExist) {
  LocalizeUtil::Reload();
  ConfigFileMgr::LoadLocalizeXMLForce();
  const char* sharedKeys[] = {"Tips",      "NoVideoDes",       "CancelStr",         "ContinueLottery",
                              "FriendTip", "LotteryCondition", "Text_exchange_tip", "btn_label_sure"};
  for (const char* key : sharedKeys) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(LocalizeUtil::GetText(key).empty());
    EXPECT_TRUE(ConfigFileMgr::HasKey(key));
  }
  for (int i = 1; i <= 7; ++i) EXPECT_TRUE(ConfigFileMgr::HasKey("Notice" + std::to_string(i))) << i;
  for (int id = 1; id <= 50; ++id) EXPECT_FALSE(LocalizeUtil::GetDescByID(id).empty()) << id;
}

}  // namespace
