#pragma once
// Text table "LocalizeEN" (with "LocalizeZH" over it when the player chose
// Chinese, ConfigFileMgr::SetLanguage): keys matched without regard to case; a missing key
// gives an empty text. Texts may be composite formats with {0}, {1}, ...

#include <map>
#include <string>
#include <vector>

class LocalizeUtil {
 public:
  [[nodiscard]] static std::string GetText(const std::string& key);
  [[nodiscard]] static std::string GetText(const std::string& key, const std::vector<std::string>& args);
  [[nodiscard]] static std::string GetText(const std::string& key, long long number);
  [[nodiscard]] static std::string GetText(const std::string& key, const std::string& value);
  // "description_" + id: the titles of the cash views.
  [[nodiscard]] static std::string GetDescByID(int id);
  // Sets or replaces an entry (texts sent by the server).
  static void SetContentByKey(const std::string& key, const std::string& value);

  // Every entry (keys in lower case), sorted by key.
  [[nodiscard]] static std::map<std::string, std::string> Entries();
  // Reloads the table from its resource (tests, language change).
  static void Reload();
  // Fills {0}, {1} ... from args; "{{" and "}}" are literal braces. A
  // placeholder without an argument is left as written and logged.
  [[nodiscard]] static std::string Format(const std::string& format, const std::vector<std::string>& args);
};
