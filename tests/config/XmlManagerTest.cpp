/*
 * Checks the enciphered XML store: the cipher itself, the rules for its key, and the way documents
 * are saved, loaded and edited on disk. The key is static state that a test may replace or lose,
 * so SetUp sets it anew before anything is enciphered. Files live in a temporary folder named
 * after the running test. Edits go through a loaded document and are confirmed by loading the file
 * a second time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "storage/xml/XmlManager.h"

namespace {

// 32 characters of one byte each make up the 256 bits of an AES-256 key.
constexpr const char* kKey = "01234567890123456789012345678901";

class XmlManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(XmlManager::SetKey(kKey));
    dir = std::filesystem::temp_directory_path() /
          ("xmlstore-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Removes what an aborted earlier run may have left, since the folder name is the same in each
    // run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Path(const char* name) const { return (dir / name).string(); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  std::filesystem::path dir;
};

// The text is 13 bytes in UTF-8 (3 + 6 + 4), so with padding it fills one 16-byte block, which is
// 24 characters in base64.
TEST_F(XmlManagerTest, MatchesKnownCipherText) {
  // openssl enc -aes-256-ecb -K <hex of the key> -base64 of "<a>中文</a>"
  EXPECT_EQ(XmlManager::Encrypt("<a>中文</a>").value_or(""), "zf1EPxLFBixxcpXaNeklzA==");
}

TEST_F(XmlManagerTest, RoundTripsTexts) {
  // The lengths sit at the edges of the padding: 16 characters fill a block exactly and gain a
  // whole block of padding, and the empty text still gives a cipher text that is not empty.
  for (std::string text :
       {std::string(""), std::string("x"), std::string(16, 'b'), std::string("<角色 名=\"玩家\"/>")}) {
    SCOPED_TRACE(text);
    auto cipher = XmlManager::Encrypt(text);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(XmlManager::Decrypt(*cipher).value_or("<failed>"), text);
  }
}

TEST_F(XmlManagerTest, RejectsBadCipherTexts) {
  const std::string good = XmlManager::Encrypt("<role/>").value();
  struct Case {
    const char* name;
    std::string text;
  };
  // The good text is one block, 24 characters. Without the last four, 20 characters remain and
  // decode to 15 bytes, which is no whole block; "QUJD" is valid base64 but gives just 3 bytes.
  const Case cases[] = {
      {"not base64", "@@@@"},
      {"wrong length", good.substr(0, good.size() - 4)},
      {"not a block", "QUJD"},
      {"empty", ""},
      {"padding in the middle", "QQ==QUJD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(XmlManager::Decrypt(c.text));
  }
  ASSERT_TRUE(XmlManager::SetKey("99999999999999999999999999999999"));
  auto other = XmlManager::Decrypt(good);
  // A wrong key normally shows up as broken padding, but by chance the padding can look right.
  // Hence both outcomes pass: a failure, or a text that differs from the original.
  EXPECT_TRUE(!other || *other != "<role/>");
}

TEST_F(XmlManagerTest, KeyMustHave32Characters) {
  // SetUp had set a valid key. Refusing the short one also drops that key, so enciphering and
  // saving fail from here on and no file is created.
  EXPECT_FALSE(XmlManager::SetKey("123"));
  EXPECT_FALSE(XmlManager::HasKey());
  EXPECT_FALSE(XmlManager::Encrypt("<a/>"));
  EXPECT_FALSE(XmlManager::EncrtyptSaveXML("<a/>", Path("a.xml")));
  EXPECT_FALSE(std::filesystem::exists(Path("a.xml")));
}

TEST_F(XmlManagerTest, SavesLoadsAndEditsADocument) {
  const std::string path = Path("role.xml");
  EXPECT_EQ(XmlManager::DecrtyptLoadXML(path).status, XmlManager::LoadStatus::Missing);
  ASSERT_TRUE(XmlManager::InitFile(path, "<role><name>玩家</name><day><count>1</count></day></role>"));
  EXPECT_EQ(Read(path).find("<role>"), std::string::npos);  // not stored in clear

  auto loaded = XmlManager::DecrtyptLoadXML(path);
  ASSERT_TRUE(loaded);
  EXPECT_STREQ(loaded.Root().child("name").text().get(), "玩家");
  // Changes the loaded tree and writes it to path in one step, so the next edit starts from the
  // tree that already has the new name.
  ASSERT_TRUE(XmlManager::SetElementValue(path, loaded.Root(), "name", "Ann"));
  ASSERT_TRUE(XmlManager::SetElementValue(path, loaded.Root(), "day", "count", "7"));
  // An element that does not exist is refused, not created.
  EXPECT_FALSE(XmlManager::SetElementValue(path, loaded.Root(), "absent", "x"));

  pugi::xml_document extra;
  extra.load_string("<item><id>3</id></item>");
  ASSERT_TRUE(XmlManager::AddElement(path, loaded.Root(), extra.document_element()));

  // Loaded afresh, so the checks see what reached the file and not the tree edited in memory.
  auto again = XmlManager::DecrtyptLoadXML(path);
  ASSERT_TRUE(again);
  EXPECT_STREQ(again.Root().child("name").text().get(), "Ann");
  EXPECT_STREQ(again.Root().child("day").child("count").text().get(), "7");
  EXPECT_STREQ(again.Root().child("item").child("id").text().get(), "3");

  pugi::xml_document values;
  values.load_string("<v><count>9</count><ignored>1</ignored></v>");
  // Takes the new values from a node's children, matched by name: count under day goes from 7 to
  // 9.
  ASSERT_TRUE(XmlManager::SetElementValue(path, again.Root(), "day", values.document_element()));
  EXPECT_STREQ(XmlManager::DecrtyptLoadXML(path).Root().child("day").child("count").text().get(), "9");
}

TEST_F(XmlManagerTest, InitFileLeavesAnExistingFileAlone) {
  const std::string path = Path("keep.xml");
  ASSERT_TRUE(XmlManager::EncrtyptSaveXML("<a>1</a>", path));
  const std::string before = Read(path);
  ASSERT_TRUE(XmlManager::InitFile(path, "<a>2</a>"));
  // Equal cipher text is enough here: the same key enciphers "<a>1</a>" and "<a>2</a>" to
  // different bytes, so a rewrite would show.
  EXPECT_EQ(Read(path), before);
}

TEST_F(XmlManagerTest, DamagedFilesAreReportedNotRepaired) {
  struct Case {
    const char* name;
    std::string content;
  };
  // The cases fail at different stages: the first two cannot be deciphered, while the third
  // deciphers well and is then refused by the XML parser.
  const Case cases[] = {
      {"clear text", "<role/>"},
      {"garbage", "\x01\x02\x03"},
      {"enciphered non-xml", XmlManager::Encrypt("not xml at all <").value()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("bad.xml");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.content;
    auto loaded = XmlManager::DecrtyptLoadXML(path);
    EXPECT_EQ(loaded.status, XmlManager::LoadStatus::Damaged);
    EXPECT_FALSE(loaded.error.empty());
    // Loading must leave the damaged bytes in place, so nothing is lost by trying.
    EXPECT_EQ(Read(path), c.content);
  }
}

TEST(XmlManagerPathTest, BuildsBothPaths) {
  XmlManager::SetPersistentDataPath("/data");
  XmlManager::SetDataPath("/app");
  EXPECT_EQ(XmlManager::GetPersistentFilePath("role"), "/data/role.xml");
  EXPECT_EQ(XmlManager::GetFilePath("role"), "/app/Star/Resources/Config/role.xml");
}

}  // namespace
