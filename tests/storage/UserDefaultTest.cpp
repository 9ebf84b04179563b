/*
 * Tests typed reads, defaults, deletion and persistence of the UserDefault singleton. Because all
 * tests share that one instance, the fixture switches it to a memory store before and after each
 * of them, which also detaches it from the folder the last test opens. That test goes through the
 * disk, using separate SettingsStore objects to prepare the file and to check it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/settings/SettingsStore.h"
#include "storage/GameSaveKey.h"
#include "storage/UserDefault.h"
#include "tests/support/TempDir.h"

namespace {

class UserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override { UserDefault::UseMemoryStore(); }
  void TearDown() override { UserDefault::UseMemoryStore(); }
  // Bound before SetUp runs and used after UseMemoryStore and Open, so the tests rely on
  // getInstance returning the same object throughout.
  UserDefault& ud = UserDefault::getInstance();
};

TEST_F(UserDefaultTest, ReadsOfStoredAndMissingKeys) {
  ud.setIntegerForKey("five", 5);
  ud.setIntegerForKey("zero", 0);
  ud.setIntegerForKey("minus", -1);
  ud.setFloatForKey("float", 1.5f);
  ud.setStringForKey("text", "abc");
  ud.setBoolForKey("yes", true);
  ud.setBoolForKey("no", false);

  // The checks are stored as functions and run only in the loop below, each under its own name, so
  // a failure tells which rule broke.
  struct Case {
    const char* name;
    std::function<bool()> check;
  };
  const std::vector<Case> cases = {
      // A bool is the integer 1 or 0; any non-zero integer reads as true.
      {"int 5 reads as true", [&] { return ud.getBoolForKey("five") == true; }},
      {"int -1 reads as true", [&] { return ud.getBoolForKey("minus", false) == true; }},
      {"int 0 reads as false despite default true", [&] { return ud.getBoolForKey("zero", true) == false; }},
      {"setBool true stores 1", [&] { return ud.getIntegerForKey("yes") == 1; }},
      {"setBool false stores 0", [&] { return ud.getIntegerForKey("no", 9) == 0; }},
      {"missing bool takes default true", [&] { return ud.getBoolForKey("missing", true) == true; }},
      {"missing bool without default is false", [&] { return ud.getBoolForKey("missing") == false; }},
      {"missing int is 0", [&] { return ud.getIntegerForKey("missing") == 0; }},
      {"missing int takes default", [&] { return ud.getIntegerForKey("missing", 42) == 42; }},
      {"stored int ignores default", [&] { return ud.getIntegerForKey("five", 42) == 5; }},
      {"missing float is 0", [&] { return ud.getFloatForKey("missing") == 0.0f; }},
      {"missing float takes default", [&] { return ud.getFloatForKey("missing", 2.5f) == 2.5f; }},
      {"stored float", [&] { return ud.getFloatForKey("float", 9.0f) == 1.5f; }},
      {"missing double is 0", [&] { return ud.getDoubleForKey("missing") == 0.0; }},
      {"missing double takes default", [&] { return ud.getDoubleForKey("missing", 0.1) == 0.1; }},
      {"missing text is empty", [&] { return ud.getStringForKey("missing").empty(); }},
      {"missing text takes default", [&] { return ud.getStringForKey("missing", "d") == "d"; }},
      {"stored text", [&] { return ud.getStringForKey("text", "d") == "abc"; }},
      {"stored empty text is not the default",
       [&] {
         // Runs when the check is called. An empty text counts as stored, so the default "d" must
         // not replace it.
         ud.setStringForKey("blank", "");
         return ud.getStringForKey("blank", "d").empty();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.check());
  }
}

TEST_F(UserDefaultTest, DoubleIsKeptAsA32BitFloat) {
  ud.setDoubleForKey("d", 0.1);
  // Narrowing 0.1 to float and widening it again gives about 0.10000000149, which is why the next
  // line expects a difference from the double 0.1.
  EXPECT_EQ(ud.getDoubleForKey("d"), static_cast<double>(0.1f));
  EXPECT_NE(ud.getDoubleForKey("d"), 0.1);
  EXPECT_EQ(ud.getFloatForKey("d"), 0.1f);
}

TEST_F(UserDefaultTest, DeleteKeyAndDeleteAll) {
  ud.setIntegerForKey("a", 1);
  ud.setIntegerForKey("b", 2);
  ud.DeleteKey("a");
  // The default -1 was never stored, so getting it back shows that the key is gone.
  EXPECT_EQ(ud.getIntegerForKey("a", -1), -1);
  EXPECT_EQ(ud.getIntegerForKey("b", -1), 2);
  ud.DeleteAll();
  EXPECT_EQ(ud.getIntegerForKey("b", -1), -1);
  // With nothing stored the caller's default decides, so the setting reads as true.
  EXPECT_TRUE(ud.getBoolForKey(GameSaveKey::_SOUND_OFF_ON, true));
}

TEST_F(UserDefaultTest, OpenKeepsEarlyValuesAndSaveAllPersists) {
  wstest::TempDir dir;
  {
    // This store closes at the end of the block, so the file is complete before Open reads it.
    engine::SettingsStore previous(dir.Path() / UserDefault::kFileName);
    previous.Set("from_disk", std::string("disk"));
    ASSERT_TRUE(previous.Save());
  }
  // Set while the memory store is still in use. Open has to carry this value over and also load
  // what is on disk, so both reads below succeed.
  ud.setIntegerForKey("early", 3);
  UserDefault::Open(dir.Path());
  EXPECT_EQ(ud.getStringForKey("from_disk"), "disk");
  EXPECT_EQ(ud.getIntegerForKey("early"), 3);

  ud.setDoubleForKey("d", 0.1);
  ud.SaveAll();
  // An independent store reads the file, which proves that SaveAll wrote it. The double comes back
  // through GetFloat because it is kept as a float.
  engine::SettingsStore reread(dir.Path() / UserDefault::kFileName);
  EXPECT_EQ(reread.GetInt("early"), 3);
  EXPECT_EQ(reread.GetFloat("d"), 0.1f);
}

}  // namespace
