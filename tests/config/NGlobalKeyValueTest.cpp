/*
 * Checks how NGlobalKeyValue loads a table by name, splits it into records and converts their
 * fields with a default for unusable values. The fixture serves tables from an in-memory map
 * through a ResourceText loader hook and counts the loads. The cache is static, so it is cleared
 * both before and after a test. The last test reads the shipped resources from disk instead.
 */
#include <gtest/gtest.h>

#include <map>

#include "config/NGlobalKeyValue.h"
#include "config/ResourceText.h"
#include "engine/core/ScopedHook.h"

namespace {

class NGlobalKeyValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NGlobalKeyValue::ClearCache();
    loader = engine::ScopedHook(&ResourceText::SetLoader,
                                [this](const std::string& path) -> std::optional<std::string> {
                                  // Counted before the lookup, so requests for absent tables count
                                  // too.
                                  ++loads;
                                  auto it = files.find(path);
                                  if (it == files.end()) return std::nullopt;
                                  return it->second;
                                });
  }
  void TearDown() override {
    loader.Restore();
    NGlobalKeyValue::ClearCache();
  }
  std::map<std::string, std::string> files;
  int loads = 0;
  engine::ScopedHook loader;
};

TEST_F(NGlobalKeyValueTest, ReadsRecordsInOrderAndCachesTheDocument) {
  files["Config/UnitInfoList"] =
      "<root><UnitInfoList><Unit><Id>1</Id><Rate>0.5</Rate></Unit><Unit><Id>2</Id></Unit></UnitInfoList></"
      "root>";
  // The name is used twice: it gives the path Config/UnitInfoList and the element whose children
  // are the records.
  auto records = NGlobalKeyValue::GetXmlData("UnitInfoList");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(NGlobalKeyValue::GetIntDataByKey(records[0], "Id", -1), 1);
  EXPECT_EQ(NGlobalKeyValue::GetIntDataByKey(records[1], "Id", -1), 2);
  EXPECT_FLOAT_EQ(NGlobalKeyValue::GetFloatDataByKey(records[0], "Rate", 9.0f), 0.5f);
  // The second unit has no Rate, so the default 9.0 comes back.
  EXPECT_DOUBLE_EQ(NGlobalKeyValue::GetDoubleDataByKey(records[1], "Rate", 9.0), 9.0);
  // With the map empty a second load would fail, so two records and a load count of 1 prove that
  // the cache answered.
  files.clear();
  EXPECT_EQ(NGlobalKeyValue::GetXmlData("UnitInfoList").size(), 2u);
  EXPECT_EQ(loads, 1);
}

TEST_F(NGlobalKeyValueTest, BadNumbersGiveTheDefault) {
  // Trailing letters make "12x" unusable as a whole instead of giving 12, whereas blanks around "
  // 42 " are accepted.
  NGlobalKeyValue::Record record{{"a", "12x"}, {"b", ""}, {"c", " 42 "}, {"d", "1e400"}};
  EXPECT_EQ(NGlobalKeyValue::GetIntDataByKey(record, "a", 7), 7);
  EXPECT_EQ(NGlobalKeyValue::GetIntDataByKey(record, "b", 7), 7);
  EXPECT_EQ(NGlobalKeyValue::GetIntDataByKey(record, "c", 7), 42);
  EXPECT_EQ(NGlobalKeyValue::GetIntDataByKey(record, "absent", 7), 7);
}

TEST_F(NGlobalKeyValueTest, MissingOrDamagedTableLeavesTheCurrentOne) {
  files["Config/A"] = "<A><r><x>1</x></r></A>";
  files["Config/Broken"] = "<Broken><r>";
  files["Config/Other"] = "<Other/>";
  ASSERT_TRUE(NGlobalKeyValue::LoadDataXml("A"));
  EXPECT_FALSE(NGlobalKeyValue::LoadDataXml("Missing"));
  EXPECT_FALSE(NGlobalKeyValue::LoadDataXml("Broken"));
  // Neither failed load replaced A, so callers can go on reading the table they had.
  EXPECT_EQ(NGlobalKeyValue::CurrentName(), "A");
  EXPECT_TRUE(NGlobalKeyValue::GetXmlData("Missing").empty());
}

TEST(NGlobalKeyValueResourceTest, ShippedUnitTableLoads) {
  ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
  // Drops what the earlier tests cached under the same name, so the records must come from the
  // resource root.
  NGlobalKeyValue::ClearCache();
  EXPECT_FALSE(NGlobalKeyValue::GetXmlData("UnitInfoList").empty());
}

}  // namespace
