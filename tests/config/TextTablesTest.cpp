// The shipped text tables hold every key the code looks up, parse, and have
// no duplicate keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <regex>
#include <map>
#include <set>
#include <sstream>

#include "config/ConfigFileMgr.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "core/Log.h"

namespace {

// Points ResourceText at the resources in the source tree. The empty loader removes any
// replacement, so the tables come from the files under that root.
class TextTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResourceText::SetLoader({});
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
  }
};

TEST_F(TextTablesTest, TablesParseWithoutDuplicateKeys) {
  // The capture has to exist before the two loads, because parse errors and duplicate keys show up
  // only as log lines written while loading.
  wslog::Capture log;
  LocalizeUtil::Reload();
  ConfigFileMgr::LoadLocalizeXMLForce();
  EXPECT_FALSE(log.Contains("[LocalizeUtil]")) << "LocalizeEN has errors";
  EXPECT_FALSE(log.Contains("[ConfigFileMgr]")) << "Config/LocalizeXML has errors";

  // The English section is read a second time with pugixml directly, so duplicates are found even
  // if the loader's log said nothing about them.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(WS_SOURCE_DIR "/resources/Config/LocalizeXML.xml"));
  std::set<std::string> seen;
  for (pugi::xml_node item : doc.child("language").child("English").children()) {
    // insert reports false when the name was already in the set, which marks the second of two
    // equal names.
    EXPECT_TRUE(seen.insert(item.name()).second) << "duplicate " << item.name();
  }
}

TEST_F(TextTablesTest, KeysLookedUpByTheCodeExist) {
  LocalizeUtil::Reload();
  ConfigFileMgr::LoadLocalizeXMLForce();
  // These keys are looked up through both classes, so they must be in LocalizeEN and in the cash
  // table alike.
  const char* sharedKeys[] = {"Tips",      "NoVideoDes",       "CancelStr",         "ContinueLottery",
                              "FriendTip", "LotteryCondition", "Text_exchange_tip", "btn_label_sure"};
  for (const char* key : sharedKeys) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(LocalizeUtil::GetText(key).empty());
    EXPECT_TRUE(ConfigFileMgr::HasKey(key));
  }
  // The numbered keys are built at run time, so a search for literals in the sources cannot find
  // them; the ranges are spelled out here.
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
  // The pattern stops after the closing quote, so calls with further arguments match as well. A
  // key held in a variable, or a line break after the parenthesis, escapes it. The re delimiter is
  // needed because the pattern itself contains a parenthesis followed by a quote.
  const std::regex lookup(R"re(LocalizeUtil::GetText\("([A-Za-z0-9_]+)")re");
  namespace fs = std::filesystem;
  int files = 0;
  for (const char* folder : {"activities", "ads", "app", "config", "countdowns", "game", "net", "ui"}) {
    const fs::path root = fs::path(WS_SOURCE_DIR) / folder;
    // The iterator would throw on a folder that does not exist.
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".cpp") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      // The regex iterators point into this string, so it needs a name and must live as long as
      // the loop below.
      const std::string code = text.str();
      ++files;
      for (std::sregex_iterator it(code.begin(), code.end(), lookup), end; it != end; ++it)
        EXPECT_TRUE(keys.count((*it)[1].str())) << (*it)[1].str() << " in " << entry.path().string();
    }
  }
  // With a wrong source directory the folders would be skipped and the test would pass without
  // looking at anything; the count prevents that.
  EXPECT_GT(files, 0) << "no client sources under " << WS_SOURCE_DIR;
}

// Reads the children of the language element into a map from key to text. For a duplicate key the
// first text stays, as emplace does not overwrite. A file that fails to load is recorded as a test
// failure and gives an empty map; EXPECT is used because ASSERT cannot return from a function with
// a result.
std::map<std::string, std::string> Table(const std::string& file) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file((std::string(WS_SOURCE_DIR) + "/resources/" + file).c_str())) << file;
  std::map<std::string, std::string> out;
  for (pugi::xml_node item : doc.child("language").children())
    if (item.type() == pugi::node_element) out.emplace(item.name(), item.text().get());
  return out;
}

// A CJK ideograph (U+4E00..U+9FFF: UTF-8 lead bytes E4..E9).
bool HasHan(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // char may be signed, and E4 would then compare as negative. Continuation bytes lie in 80..BF,
    // so they never fall in the range tested: U+5F00 is E5 BC 80 and matches by its first byte.
    const auto b = static_cast<unsigned char>(c);
    return b >= 0xE4 && b <= 0xE9;
  });
}

// Collects the distinct placeholders, so order and repeats do not matter: "{1} of {0}, again {1}"
// gives the set {0}, {1}. A translation may therefore reorder them freely. A form with a format
// part, such as {0:N2}, is not matched.
std::set<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder(R"(\{[0-9]+\})");
  std::set<std::string> out;
  for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) out.insert(it->str());
  return out;
}

// Every player text exists in Chinese, with the same placeholders, and the
// Chinese table has no key the English one lacks.
TEST_F(TextTablesTest, EveryKeyOfThePlayersTableHasAChineseText) {
  const auto english = Table("LocalizeEN.xml");
  const auto chinese = Table("LocalizeZH.xml");
  // An empty table would make the loops below pass without a single comparison.
  ASSERT_FALSE(english.empty());
  int inChinese = 0;
  for (const auto& [key, text] : english) {
    SCOPED_TRACE(key);
    auto it = chinese.find(key);
    // ASSERT, not EXPECT, because the iterator is dereferenced right after; the test ends at the
    // first key without a translation.
    ASSERT_NE(it, chinese.end()) << "no Chinese text";
    // An empty Chinese text is accepted only where the English one is empty too.
    EXPECT_FALSE(it->second.empty() && !text.empty());
    EXPECT_EQ(Placeholders(it->second), Placeholders(text));
    if (HasHan(it->second)) ++inChinese;
  }
  for (const auto& [key, text] : chinese) EXPECT_TRUE(english.count(key)) << key << " is only in Chinese";
  // Not a copy of the English table: all but names and formats are written in Chinese.
  EXPECT_GT(inChinese, static_cast<int>(english.size()) * 9 / 10);
}

// The cash views' table: the Chinese section has every key of the English one.
TEST_F(TextTablesTest, TheChineseSectionOfTheCashTableHasEveryEnglishKey) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(WS_SOURCE_DIR "/resources/Config/LocalizeXML.xml"));
  std::map<std::string, std::string> chinese;
  for (pugi::xml_node item : doc.child("language").child("Chinese").children())
    chinese.emplace(item.name(), item.text().get());
  int keys = 0;
  for (pugi::xml_node item : doc.child("language").child("English").children()) {
    ++keys;
    SCOPED_TRACE(item.name());
    auto it = chinese.find(item.name());
    ASSERT_NE(it, chinese.end());
    EXPECT_EQ(Placeholders(it->second), Placeholders(item.text().get()));
  }
  // Guards against a renamed or emptied English section, for which the loop would have nothing to
  // check.
  EXPECT_GT(keys, 300);
}

// The labels of the game's screens name their keys in the templates.
TEST_F(TextTablesTest, EveryKeyOfTheScreensTemplatesIsInBothTables) {
  const auto english = Table("LocalizeEN.xml");
  const auto chinese = Table("LocalizeZH.xml");
  std::ifstream in(WS_SOURCE_DIR "/resources/Prefabs/Game/GameScene.json");
  std::stringstream text;
  text << in.rdbuf();
  const std::string scene = text.str();
  // Works on the raw JSON text, so it relies on the key coming directly after the type. Line
  // breaks between the two are allowed, but a label with another property in between would not be
  // found.
  const std::regex local(R"re("type": "LocalText",\s*"key": "([A-Za-z0-9_]+)")re");
  int found = 0;
  for (std::sregex_iterator it(scene.begin(), scene.end(), local), end; it != end; ++it, ++found) {
    EXPECT_TRUE(english.count((*it)[1].str())) << (*it)[1].str();
    EXPECT_TRUE(chinese.count((*it)[1].str())) << (*it)[1].str();
  }
  // If the template's layout stopped matching the pattern, the loop would check nothing; this
  // floor makes that visible.
  EXPECT_GT(found, 10);
}

TEST_F(TextTablesTest, ChoosingChineseSwitchesBothTablesAndEnglishSwitchesBack) {
  struct Case {
    Const::language language;
    const char* play;
    const char* statsTitle;
    const char* section;
  };
  // English comes last on purpose: the chosen language is static state, and the tests that follow
  // expect the English texts.
  for (const Case& c : {Case{Const::language::Chinese, "开始", "统计", "Chinese"},
                        Case{Const::language::English, "PLAY", "Statistics", "English"}}) {
    SCOPED_TRACE(c.section);
    // This single call must switch both tables; the test does no reload of its own between the
    // languages.
    ConfigFileMgr::SetLanguage(c.language);
    EXPECT_EQ(ConfigFileMgr::GetSettingLanguageByEnum(), c.section);
    EXPECT_EQ(LocalizeUtil::GetText("home_play"), c.play);
    EXPECT_EQ(LocalizeUtil::GetText("stats_title"), c.statsTitle);
    EXPECT_EQ(ConfigFileMgr::GetContentByKey("stats_title"), c.statsTitle);
    EXPECT_EQ(ConfigFileMgr::GetLanguageEnum(), static_cast<int>(c.language));
  }
  EXPECT_EQ(ConfigFileMgr::ChosenLanguage(), Const::language::English);
}

}  // namespace
