/*
 * Checks that WriteFileAtomically leaves either the old contents or the new ones, whether it
 * succeeds, fails or is cut off by a crash. The write goes to a temporary file beside the target,
 * which is then renamed over it. The tests therefore look at the target's bytes and also at the
 * names in its folder, where a leftover would show. The crash is a real one, in a forked child
 * process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/AtomicFile.h"
#include "tests/support/TempDir.h"

namespace core {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Sorted because directory iteration has no defined order, and the tests compare whole lists.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class AtomicFileTest : public ::testing::Test {
 protected:
  // Must stay above m_file, whose initialiser uses it: members are initialised in the order of
  // declaration.
  wstest::TempDir m_dir{"atomic-file"};
  std::string m_file = m_dir / "store.json";
};

TEST_F(AtomicFileTest, ReplacesTheFileWithTheGivenModeAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(WriteFileAtomically(m_file, "old"));
  // The explicit length 8 (3 + 1 + 4) keeps the zero byte and what follows; without it the string
  // would end after "new".
  const auto result = WriteFileAtomically(m_file, std::string("new\0data", 8), {.mode = 0600});
  ASSERT_TRUE(result) << result.Error();
  EXPECT_EQ(ReadAll(m_file), std::string("new\0data", 8));
  EXPECT_EQ(fs::status(m_file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Names(m_dir.Path()), std::vector<std::string>{"store.json"});
}

TEST_F(AtomicFileTest, MakesMissingFoldersOnlyWhenAsked) {
  const std::string nested = m_dir / "a/b/c.txt";
  // Creating folders is the default, as the later call without options shows; here it is switched
  // off and must leave no partial path behind.
  EXPECT_FALSE(WriteFileAtomically(nested, "x", {.createParentFolders = false}));
  EXPECT_FALSE(fs::exists(m_dir.Path() / "a"));
  ASSERT_TRUE(WriteFileAtomically(nested, "x"));
  EXPECT_EQ(ReadAll(nested), "x");
}

// Failures before and at the rename: a clear error, the old file whole, no
// temporary file left behind.
TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFileAndCleansUp) {
  ASSERT_TRUE(WriteFileAtomically(m_file, "old"));
  std::ofstream(m_dir / "plain-file") << "not a folder";
  fs::create_directories(m_dir.Path() / "occupied" / "inside");
  struct Case {
    const char* name;
    std::string path;
    const char* errorMentions;
  };
  // The first case cannot even place its temporary file, the second fails when a file is to
  // replace a folder, and the third has nothing after the last slash to write to.
  const std::vector<Case> cases = {
      {"folder is a file", m_dir / "plain-file/store.json", "plain-file"},
      {"target is a folder", m_dir / "occupied", "cannot replace"},
      {"no file name", m_dir.Path().string() + "/", "no file name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = WriteFileAtomically(c.path, "new");
    EXPECT_FALSE(result);
    EXPECT_NE(result.Error().find(c.errorMentions), std::string::npos) << result.Error();
  }
  EXPECT_EQ(ReadAll(m_file), "old");
  // Three names and no .tmp among them: the failed attempts removed what they had written.
  EXPECT_EQ(Names(m_dir.Path()), (std::vector<std::string>{"occupied", "plain-file", "store.json"}));
  EXPECT_EQ(Names(m_dir.Path() / "occupied"), std::vector<std::string>{"inside"});
}

TEST_F(AtomicFileTest, ACrashBeforeTheRenameLeavesTheOldFileWhole) {
  ASSERT_TRUE(WriteFileAtomically(m_file, "old contents"));
  // The child gets its own copy of the fixture but shares the folder on disk, so the parent can
  // inspect what the child left.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit in both branches. A normal exit path could run the fixture's
  // clean-up and delete the folder the parent is about to examine.
  if (child == 0) {
    // The process dies with the new text on disk, not yet renamed.
    (void)WriteFileAtomically(m_file, "new contents", {.beforeRename = [] { ::_exit(0); }});
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // The hook exits with 0, and the line after the write with 1, so 0 proves that the child died
  // exactly between writing and renaming.
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the write did not reach the rename";

  EXPECT_EQ(ReadAll(m_file), "old contents");
  // The temporary name is fixed, the target's name plus .tmp, so leftovers cannot pile up: the
  // next write reuses the name.
  EXPECT_EQ(Names(m_dir.Path()), (std::vector<std::string>{"store.json", "store.json.tmp"}));
  EXPECT_EQ(ReadAll(m_file + ".tmp"), "new contents");

  // The next write goes over the leftover as usual.
  ASSERT_TRUE(WriteFileAtomically(m_file, "after restart"));
  EXPECT_EQ(ReadAll(m_file), "after restart");
  EXPECT_EQ(Names(m_dir.Path()), std::vector<std::string>{"store.json"});
}

}  // namespace
}  // namespace core
