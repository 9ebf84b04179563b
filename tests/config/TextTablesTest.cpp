// The shipped text tables hold every key the code looks up, parse, and have
// no duplicate keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "config/ConfigFileMgr.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "core/Log.h"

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

// Every key the client's code looks up by a literal is in the player's text
// table: a missing one would show the player an empty label.
TEST_F(TextTablesTest, EveryLiteralKeyOfTheClientIsInThePlayersTable) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(WS_SOURCE_DIR "/resources/LocalizeEN.xml"));
  std::set<std::string> keys;
  for (pugi::xml_node item : doc.child("language").children()) keys.insert(item.name());
  const std::regex lookup(R"re(LocalizeUtil::GetText\("([A-Za-z0-9_]+)")re");
  namespace fs = std::filesystem;
  int files = 0;
  for (const char* folder : {"activities", "ads", "app", "config", "countdowns", "game", "net", "ui"}) {
    const fs::path root = fs::path(WS_SOURCE_DIR) / folder;
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".cpp") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string code = text.str();
      ++files;
      for (std::sregex_iterator it(code.begin(), code.end(), lookup), end; it != end; ++it)
        EXPECT_TRUE(keys.count((*it)[1].str())) << (*it)[1].str() << " in " << entry.path().string();
    }
  }
  EXPECT_GT(files, 0) << "no client sources under " << WS_SOURCE_DIR;
}

}  // namespace
