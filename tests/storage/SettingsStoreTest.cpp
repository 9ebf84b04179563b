/*
 * Tests the settings store against real files: values are set, saved and read back through a
 * second store opened on the same path, which shows what reached the disk rather than what is in
 * memory. Other tests plant damaged files first and check what the store loads, logs and keeps
 * aside. Scope matters throughout, because a store with unsaved changes writes them when it is
 * destroyed, so inner blocks stand for one run of the program. Log captures are opened before the
 * store, since loading happens in its constructor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;

// Binary mode keeps the bytes as they are, so contents can be compared exactly.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

// Directory iteration has no defined order; sorting lets a test compare the result with a fixed
// list.
std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename());
  std::sort(out.begin(), out.end());
  return out;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  // Must stay declared before file, whose initializer calls dir.Path(); members are initialized in
  // declaration order.
  wstest::TempDir dir;
  fs::path file = dir.Path() / "settings.json";
};

TEST_F(SettingsStoreTest, ValuesOfEachTypeSurviveARestart) {
  {
    SettingsStore store(file);
    // The lowest 32-bit integer is written as a subtraction because 2147483648 does not fit an
    // int, so negating it would not give an int literal.
    store.Set("int", std::int32_t{-2147483647 - 1});
    store.Set("float", 0.1f);
    store.Set("text", std::string("héllo \"quoted\"\n"));
    store.Set("empty", std::string());
    ASSERT_TRUE(store.Save());
  }
  SettingsStore again(file);
  EXPECT_EQ(again.GetInt("int"), std::int32_t{-2147483647 - 1});
  EXPECT_EQ(again.GetFloat("float"), 0.1f);  // bit-exact, not just close
  EXPECT_EQ(again.GetString("text"), "héllo \"quoted\"\n");
  EXPECT_EQ(again.GetString("empty"), "");
  EXPECT_FALSE(again.Has("missing"));
  EXPECT_EQ(again.Size(), 4u);
}

// JSON has no NaN or infinity; one such value must not make the whole file
// unreadable at the next start.
TEST_F(SettingsStoreTest, NonFiniteAndExtremeFloatsSurviveARestart) {
  const float big = std::numeric_limits<float>::max();
  {
    SettingsStore store(file);
    store.Set("nan", std::numeric_limits<float>::quiet_NaN());
    store.Set("inf", std::numeric_limits<float>::infinity());
    store.Set("-inf", -std::numeric_limits<float>::infinity());
    store.Set("max", big);
    store.Set("tiny", std::numeric_limits<float>::denorm_min());
    ASSERT_TRUE(store.Save());
  }
  wslog::Capture log;
  SettingsStore again(file);
  EXPECT_FALSE(log.Contains("unreadable"));
  ASSERT_EQ(again.Size(), 5u);
  // NaN is unequal even to itself, so EXPECT_EQ could not pass here.
  EXPECT_TRUE(std::isnan(*again.GetFloat("nan")));
  EXPECT_EQ(again.GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(again.GetFloat("-inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(again.GetFloat("max"), big);
  EXPECT_EQ(again.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
}

TEST_F(SettingsStoreTest, TypeMismatchReadsAsMissingExceptIntAsFloat) {
  // Built without a path, this store works in memory only.
  SettingsStore store;
  store.Set("i", std::int32_t{7});
  store.Set("f", 2.5f);
  store.Set("s", std::string("7"));
  // An integer widens to float, 7 to 7.0f, but the reverse is refused: 2.5f read as an integer
  // gives nullopt instead of 2.
  EXPECT_EQ(store.GetFloat("i"), 7.0f);
  EXPECT_EQ(store.GetInt("f"), std::nullopt);
  EXPECT_EQ(store.GetInt("s"), std::nullopt);
  EXPECT_EQ(store.GetString("i"), std::nullopt);
}

TEST_F(SettingsStoreTest, EraseAndClearArePersisted) {
  {
    SettingsStore store(file);
    store.Set("a", std::int32_t{1});
    store.Set("b", std::int32_t{2});
    store.Set("c", std::int32_t{3});
    ASSERT_TRUE(store.Save());
    // Erase changes only the values in memory; the second Save is what takes "b" out of the file.
    store.Erase("b");
    ASSERT_TRUE(store.Save());
  }
  {
    SettingsStore store(file);
    EXPECT_TRUE(store.Has("a"));
    EXPECT_FALSE(store.Has("b"));
    store.Clear();
    ASSERT_TRUE(store.Save());
  }
  EXPECT_EQ(SettingsStore(file).Size(), 0u);
}

TEST_F(SettingsStoreTest, UnsavedChangesAreWrittenWhenTheStoreCloses) {
  { SettingsStore(file).Set("k", std::int32_t{5}); }
  // The temporary store above was destroyed at the end of its statement without a Save call, so a
  // 5 here can only come from the write on closing.
  EXPECT_EQ(SettingsStore(file).GetInt("k"), 5);
}

// Save() must replace the file by renaming a complete new one over it: a
// writer that truncated and rewrote the file in place would leave a torn
// file after a crash. A hard link to the old file tells the two apart.
TEST_F(SettingsStoreTest, SaveReplacesTheFileInsteadOfRewritingIt) {
  SettingsStore store(file);
  store.Set("k", std::string("old"));
  ASSERT_TRUE(store.Save());
  const std::string before = ReadFile(file);
  // The link is a second name for the same file data. Renaming a new file over settings.json
  // leaves that data untouched, whereas writing in place would change what both names show.
  fs::create_hard_link(file, dir.Path() / "link");

  store.Set("k", std::string("new"));
  ASSERT_TRUE(store.Save());

  EXPECT_EQ(ReadFile(dir.Path() / "link"), before);
  EXPECT_EQ(SettingsStore(file).GetString("k"), "new");
  // No temporary file is left behind.
  EXPECT_EQ(FilesIn(dir.Path()), (std::vector<fs::path>{"link", "settings.json"}));
}

TEST_F(SettingsStoreTest, LeftoverTemporaryFromACrashIsIgnored) {
  {
    SettingsStore store(file);
    store.Set("k", std::int32_t{1});
    ASSERT_TRUE(store.Save());
  }
  WriteFile(fs::path(file.string() + ".tmp"), "{\"values\":{\"k\":{\"i\":");  // torn write
  // Loading reads settings.json and ignores the .tmp beside it, so the value is 1.
  SettingsStore store(file);
  EXPECT_EQ(store.GetInt("k"), 1);
  store.Set("k", std::int32_t{2});
  // The leftover must not block a later save that needs the same temporary name.
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(SettingsStore(file).GetInt("k"), 2);
}

TEST_F(SettingsStoreTest, FailedSaveKeepsOldFileAndValuesAndRetries) {
  SettingsStore store(file);
  store.Set("k", std::int32_t{1});
  ASSERT_TRUE(store.Save());
  store.Set("k", std::int32_t{2});

  // A directory where the temporary file should go makes the write fail.
  fs::create_directory(file.string() + ".tmp");
  {
    wslog::Capture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("[SettingsStore]"));
  }
  // Staying dirty is what lets the Save below retry without another Set.
  EXPECT_TRUE(store.Dirty());
  EXPECT_EQ(store.GetInt("k"), 2);
  // A second store reads the disk, which still holds 1 while the first store holds 2 in memory.
  EXPECT_EQ(SettingsStore(file).GetInt("k"), 1);

  fs::remove(file.string() + ".tmp");
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(SettingsStore(file).GetInt("k"), 2);
}

TEST_F(SettingsStoreTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::string content;
  };
  // In these cases no entry can be recovered, so the whole file is rejected. The truncated one
  // holds a complete entry "a", yet nothing of it is loaded.
  const std::vector<Case> cases = {
      {"not json", "garbage{"},
      {"empty file", ""},
      {"truncated", R"({"version":1,"values":{"a":{"i":1},)"},
      {"wrong shape", R"([1,2,3])"},
      {"no values", R"({"version":1})"},
      {"values not an object", R"({"version":1,"values":[1]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wstest::TempDir caseDir;
    const fs::path f = caseDir.Path() / "settings.json";
    WriteFile(f, c.content);

    wslog::Capture log;
    SettingsStore store(f);
    EXPECT_EQ(store.Size(), 0u);
    EXPECT_TRUE(log.Contains("[SettingsStore]"));
    EXPECT_TRUE(log.Contains("unreadable"));

    auto files = FilesIn(caseDir.Path());
    // Exactly one file means the damaged one was renamed, not copied: settings.json itself is
    // gone.
    ASSERT_EQ(files.size(), 1u);
    // rfind with position 0 matches only at the start, so this is a prefix test that leaves the
    // rest of the name open.
    EXPECT_EQ(files[0].string().rfind("settings.json.corrupt-", 0), 0u) << files[0];
    EXPECT_EQ(ReadFile(caseDir.Path() / files[0]), c.content);

    // The next save creates a fresh file and leaves the kept copy alone.
    store.Set("b", std::int32_t{2});
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FilesIn(caseDir.Path()).size(), 2u);
    EXPECT_EQ(SettingsStore(f).GetInt("b"), 2);
  }
}

// One damaged entry must not cost the player every other counter: the good
// entries load, the bad one is set aside in a side file and logged by key.
TEST_F(SettingsStoreTest, BadEntryIsSetAsideAndTheOthersAreKept) {
  struct Case {
    const char* name;
    std::string entry;
  };
  // Each entry is valid JSON but not a valid value. 4294967296 is 2^32, above the 32-bit limit of
  // 2147483647, and 1e300 exceeds the largest float, about 3.4e38. Two tags are refused even
  // though each would be accepted alone.
  const std::vector<Case> cases = {
      {"unknown type tag", R"({"x":1})"},
      {"int out of range", R"({"i":4294967296})"},
      {"text as int", R"({"i":"1"})"},
      {"float out of range", R"({"f":1e300})"},
      {"unknown float text", R"({"f":"many"})"},
      {"two tags", R"({"i":1,"s":"a"})"},
      {"not an object", R"(7)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wstest::TempDir caseDir;
    const fs::path f = caseDir.Path() / "settings.json";
    // The bad entry sits between two good ones, so loading has to carry on past it to reach
    // "name".
    WriteFile(f, R"({"version":1,"values":{"coins":{"i":120},"bad":)" + c.entry + R"(,"name":{"s":"ann"}}})");

    wslog::Capture log;
    {
      SettingsStore store(f);
      EXPECT_EQ(store.GetInt("coins"), 120);
      EXPECT_EQ(store.GetString("name"), "ann");
      EXPECT_FALSE(store.Has("bad"));
      // Setting an entry aside counts as a change, so closing the store at the end of this block
      // rewrites the file without it.
      EXPECT_TRUE(store.Dirty());
      EXPECT_TRUE(log.Contains("[SettingsStore]"));
      EXPECT_TRUE(log.Contains("\"bad\""));
    }

    // The side file holds just the bad entry, in the store's own layout.
    fs::path side;
    for (const auto& name : FilesIn(caseDir.Path())) {
      if (name.string().rfind("settings.json.rejected-", 0) == 0) side = caseDir.Path() / name;
    }
    ASSERT_FALSE(side.empty());
    const std::string kept = ReadFile(side);
    EXPECT_NE(kept.find("\"bad\""), std::string::npos) << kept;
    EXPECT_EQ(kept.find("coins"), std::string::npos) << kept;
    std::map<std::string, SettingsStore::Value> values;
    std::string problem;
    std::map<std::string, std::string> rejected;
    // Given a map for rejected entries, Parse still succeeds when an entry is bad and reports it
    // there by key.
    EXPECT_TRUE(SettingsStore::Parse(kept, values, problem, &rejected)) << problem;
    EXPECT_EQ(rejected.count("bad"), 1u);

    // The store file was rewritten without the bad entry: a second start
    // logs nothing and loses nothing.
    wslog::Capture again;
    SettingsStore reopened(f);
    EXPECT_EQ(reopened.GetInt("coins"), 120);
    // Only "coins" and "name" remain.
    EXPECT_EQ(reopened.Size(), 2u);
    EXPECT_FALSE(again.Contains("bad entry"));
  }
}

// The two loads normally fall within the same second, so a kept name built from the time alone
// would collide and the second file would replace the first.
TEST_F(SettingsStoreTest, TwoCorruptFilesInOneSecondAreBothKept) {
  WriteFile(file, "bad one");
  { SettingsStore store(file); }
  WriteFile(file, "bad two");
  { SettingsStore store(file); }
  int kept = 0;
  // The comparison adds 1 for each matching name and 0 otherwise.
  for (const auto& f : FilesIn(dir.Path())) kept += f.string().find(".corrupt-") != std::string::npos;
  EXPECT_EQ(kept, 2);
}

}  // namespace
