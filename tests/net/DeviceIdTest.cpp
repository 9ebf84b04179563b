/*
 * Tests that a device id is made on the first load, written to a file in the given directory and
 * read back on later loads. Content that is not a valid id is replaced by a new one, which is then
 * kept in turn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "net/DeviceId.h"

namespace wsnet {
namespace {

class DeviceIdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seed and test name keep the tests in separate directories. Removing the directory first
    // matters because a leftover file would be loaded instead of a new id being generated.
    m_dir = std::filesystem::temp_directory_path() /
            ("ws-device-id-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::filesystem::path m_dir;
};

TEST_F(DeviceIdTest, GeneratedOnceAndKept) {
  const std::string first = DeviceId::Load(m_dir.string());
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(DeviceId::Load(m_dir.string()), first);
  EXPECT_NE(DeviceId::Generate(), first);
}

TEST_F(DeviceIdTest, DamagedFileIsReplaced) {
  std::filesystem::create_directories(m_dir);
  std::ofstream(m_dir / DeviceId::kFileName) << "not an id!\n";
  const std::string id = DeviceId::Load(m_dir.string());
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(DeviceId::Load(m_dir.string()), id);
}

}  // namespace
}  // namespace wsnet
