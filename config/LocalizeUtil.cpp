#include "config/LocalizeUtil.h"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>
#include <unordered_map>

#include "config/ConfigFileMgr.h"
#include "config/ResourceText.h"
#include "core/Log.h"

namespace {
std::unordered_map<std::string, std::string> g_texts;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Reads one table; with replace its entries win over those read before.
void LoadTable(const char* name, bool replace) {
  auto text = ResourceText::Load(name);
  if (!text) {
    wslog::Error("[LocalizeUtil] Text table ", name, " is missing.");
    return;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
  if (!parsed) {
    wslog::Error("[LocalizeUtil] Text table ", name, " does not parse: ", parsed.description());
    return;
  }
  std::unordered_map<std::string, bool> seen;
  for (pugi::xml_node item : doc.child("language").children()) {
    if (item.type() != pugi::node_element) continue;
    const std::string key = Lower(item.name());
    if (!seen.emplace(key, true).second) {
      wslog::Error("[LocalizeUtil] Duplicate key in ", name, ": ", item.name(), " (first kept)");
      continue;
    }
    if (replace)
      g_texts.insert_or_assign(key, item.text().get());
    else
      g_texts.emplace(key, item.text().get());
  }
}

void Load() {
  LoadTable("LocalizeEN", false);
  // Chinese: the Chinese table over the English one, so that a key missing
  // there still shows a text.
  if (ConfigFileMgr::ChosenLanguage() == Const::language::Chinese) LoadTable("LocalizeZH", true);
}

void EnsureLoaded() {
  if (g_texts.empty()) Load();
}
}  // namespace

std::string LocalizeUtil::GetText(const std::string& key) {
  EnsureLoaded();
  auto it = g_texts.find(Lower(key));
  return it == g_texts.end() ? std::string() : it->second;
}

std::string LocalizeUtil::GetText(const std::string& key, const std::vector<std::string>& args) {
  return Format(GetText(key), args);
}

std::string LocalizeUtil::GetText(const std::string& key, long long number) {
  return Format(GetText(key), {std::to_string(number)});
}

std::string LocalizeUtil::GetText(const std::string& key, const std::string& value) {
  return Format(GetText(key), {value});
}

std::string LocalizeUtil::GetDescByID(int id) {
  return GetText("description_" + std::to_string(id));
}

void LocalizeUtil::SetContentByKey(const std::string& key, const std::string& value) {
  EnsureLoaded();
  g_texts.insert_or_assign(Lower(key), value);
}

std::map<std::string, std::string> LocalizeUtil::Entries() {
  EnsureLoaded();
  return {g_texts.begin(), g_texts.end()};
}

void LocalizeUtil::Reload() {
  g_texts.clear();
  Load();
}

std::string LocalizeUtil::Format(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out.push_back('{');
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out.push_back('}');
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = format.find('}', i);
      std::string inner = close == std::string::npos ? std::string() : format.substr(i + 1, close - i - 1);
      // "{0}" or "{0:format}" / "{0,width}": only the index is honoured.
      size_t cut = inner.find_first_of(":,");
      std::string index = inner.substr(0, cut);
      bool numeric = !index.empty() && index.size() < 6 &&
                     std::all_of(index.begin(), index.end(), [](unsigned char d) { return std::isdigit(d); });
      if (numeric) {
        size_t n = static_cast<size_t>(std::stoi(index));
        if (n < args.size()) {
          out += args[n];
          i = close;
          continue;
        }
        wslog::Warning("[LocalizeUtil] No argument for {", index, "} in \"", format, "\"");
      }
    }
    out.push_back(c);
  }
  return out;
}
