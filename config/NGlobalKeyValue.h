#pragma once
// Configuration tables "Config/<name>": an element named like the table whose
// children are records and whose grandchildren are fields. Documents are
// parsed once and cached for the run.

#include <map>
#include <string>
#include <vector>

class NGlobalKeyValue {
 public:
  using Record = std::map<std::string, std::string>;

  // Loads and caches the table and makes it current; a missing or broken
  // resource is logged and the previous current table stays.
  static bool LoadDataXml(const std::string& name);
  [[nodiscard]] static std::vector<Record> GetXmlData(const std::string& name);
  [[nodiscard]] static const std::string& CurrentName();

  [[nodiscard]] static int GetIntDataByKey(const Record& record, const std::string& key, int defaultValue);
  [[nodiscard]] static float GetFloatDataByKey(const Record& record, const std::string& key,
                                               float defaultValue);
  [[nodiscard]] static double GetDoubleDataByKey(const Record& record, const std::string& key,
                                                 double defaultValue);
  static void ClearCache();
};
