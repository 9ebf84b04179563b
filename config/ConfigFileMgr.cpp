#include "config/ConfigFileMgr.h"

#include <pugixml.hpp>
#include <unordered_map>
#include <utility>

#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "core/Log.h"

namespace {
std::unordered_map<std::string, std::string> g_texts;
std::string g_deviceLanguage = "English";
Const::language g_chosen = Const::language::English;
}  // namespace

std::string ConfigFileMgr::GetSettingLanguageByEnum() {
  return g_chosen == Const::language::Chinese ? "Chinese" : "English";
}

Const::language ConfigFileMgr::ChosenLanguage() {
  return g_chosen;
}

void ConfigFileMgr::SetLanguage(Const::language language) {
  g_chosen = language == Const::language::Chinese ? Const::language::Chinese : Const::language::English;
  languageEnum = g_chosen;
  LoadLocalizeXMLForce();
  LocalizeUtil::Reload();
}

void ConfigFileMgr::LoadLocalizeXML() {
  if (!g_texts.empty()) return;
  auto text = ResourceText::Load("Config/LocalizeXML");
  if (!text) {
    wslog::Error("[ConfigFileMgr] Text table Config/LocalizeXML is missing.");
    return;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
  if (!parsed) {
    wslog::Error("[ConfigFileMgr] Text table Config/LocalizeXML does not parse: ", parsed.description());
    return;
  }
  languageEnum = g_chosen;
  // English first, the chosen section over it: a key the section lacks still
  // shows a text.
  for (const std::string& section : {std::string("English"), GetSettingLanguageByEnum()}) {
    pugi::xml_node lang = doc.child("language").child(section.c_str());
    if (!lang) {
      wslog::Error("[ConfigFileMgr] Text table has no section language/", section);
      return;
    }
    for (pugi::xml_node item : lang.children()) {
      if (item.type() != pugi::node_element) continue;
      g_texts.insert_or_assign(item.name(), item.text().get());
    }
    if (section == GetSettingLanguageByEnum() && section != "English") break;
  }
}

void ConfigFileMgr::LoadLocalizeXMLForce() {
  g_texts.clear();
  LoadLocalizeXML();
}

std::string ConfigFileMgr::GetContentByKey(const std::string& key) {
  LoadLocalizeXML();
  auto it = g_texts.find(key);
  return it == g_texts.end() ? key : it->second;
}

bool ConfigFileMgr::HasKey(const std::string& key) {
  LoadLocalizeXML();
  return g_texts.count(key) > 0;
}

std::string ConfigFileMgr::SetDeviceLanguage(std::string name) {
  return std::exchange(g_deviceLanguage, std::move(name));
}
const std::string& ConfigFileMgr::GetDeviceLanguage() {
  return g_deviceLanguage;
}

bool ConfigFileMgr::IsChinese() {
  return g_deviceLanguage == "Chinese" || g_deviceLanguage == "ChineseSimplified";
}

bool ConfigFileMgr::IsArabic() {
  return g_deviceLanguage == "Arabic";
}
