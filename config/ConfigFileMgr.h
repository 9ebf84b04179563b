#pragma once
// Text table "Config/LocalizeXML": one section per language, keys matched
// exactly (case-sensitive). A missing key shows the key itself.

#include <string>

#include "config/Const.h"

class ConfigFileMgr {
 public:
  static inline Const::language languageEnum = Const::language::English;

  // Loads the table once; no effect while it holds entries.
  static void LoadLocalizeXML();
  // Clears the table and loads it again.
  static void LoadLocalizeXMLForce();
  [[nodiscard]] static std::string GetContentByKey(const std::string& key);
  [[nodiscard]] static bool HasKey(const std::string& key);

  // The table section: English unless the player chose Chinese in the
  // settings (SetLanguage); the device language does not change it.
  [[nodiscard]] static std::string GetSettingLanguageByEnum();
  // The player's choice (English or Chinese): reloads this table and the
  // player's table (LocalizeUtil) in that language.
  static void SetLanguage(Const::language language);
  [[nodiscard]] static Const::language ChosenLanguage();
  [[nodiscard]] static int GetSettingLanguageEnum() { return static_cast<int>(languageEnum); }
  [[nodiscard]] static int GetLanguageEnum() { return static_cast<int>(languageEnum); }
  [[nodiscard]] static std::string GetSysLanguage() { return "English"; }
  [[nodiscard]] static std::string GetTaskDesSubffix() { return "Desc_EN"; }

  // Device language as the platform names it ("Chinese", "ChineseSimplified",
  // "Arabic", "English", ...); set by the app at start-up.
  static std::string SetDeviceLanguage(std::string name);
  [[nodiscard]] static const std::string& GetDeviceLanguage();
  [[nodiscard]] static bool IsChinese();
  [[nodiscard]] static bool IsArabic();
};
