#include "config/NGlobalKeyValue.h"

#include <charconv>
#include <cstdlib>
#include <memory>
#include <pugixml.hpp>
#include <unordered_map>

#include "config/ResourceText.h"
#include "core/Log.h"

namespace {
std::unordered_map<std::string, std::unique_ptr<pugi::xml_document>> g_cache;
std::string g_current;

pugi::xml_node TableNode(const pugi::xml_document& doc, const std::string& name) {
  pugi::xml_node root = doc.document_element();
  if (root && name == root.name()) return root;
  return doc.find_node([&](pugi::xml_node n) { return n.type() == pugi::node_element && name == n.name(); });
}

std::string Trim(const std::string& text) {
  size_t b = text.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = text.find_last_not_of(" \t\r\n");
  return text.substr(b, e - b + 1);
}

template <typename T>
T ParseOr(const NGlobalKeyValue::Record& record, const std::string& key, T defaultValue) {
  auto it = record.find(key);
  if (it == record.end()) return defaultValue;
  const std::string text = Trim(it->second);
  if (text.empty()) return defaultValue;
  if constexpr (std::is_integral_v<T>) {
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && ptr == text.data() + text.size()) return value;
  } else {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() + text.size()) return static_cast<T>(value);
  }
  wslog::Warning("[NGlobalKeyValue] Field ", key, " is not a number: ", text);
  return defaultValue;
}
}  // namespace

bool NGlobalKeyValue::LoadDataXml(const std::string& name) {
  if (g_cache.count(name) > 0) {
    g_current = name;
    return true;
  }
  auto text = ResourceText::Load("Config/" + name);
  if (!text) {
    wslog::Warning("[NGlobalKeyValue] Table Config/", name, " is missing.");
    return false;
  }
  auto doc = std::make_unique<pugi::xml_document>();
  pugi::xml_parse_result parsed = doc->load_buffer(text->data(), text->size());
  if (!parsed || !TableNode(*doc, name)) {
    wslog::Error("[NGlobalKeyValue] Table Config/", name,
                 " is damaged: ", parsed ? "no element of that name" : parsed.description());
    return false;
  }
  g_cache[name] = std::move(doc);
  g_current = name;
  return true;
}

std::vector<NGlobalKeyValue::Record> NGlobalKeyValue::GetXmlData(const std::string& name) {
  std::vector<Record> records;
  if (!LoadDataXml(name)) return records;
  pugi::xml_node table = TableNode(*g_cache[name], name);
  for (pugi::xml_node rec : table.children()) {
    if (rec.type() != pugi::node_element) continue;
    Record record;
    for (pugi::xml_node field : rec.children()) {
      if (field.type() == pugi::node_element) record[field.name()] = field.text().get();
    }
    records.push_back(std::move(record));
  }
  return records;
}

const std::string& NGlobalKeyValue::CurrentName() {
  return g_current;
}

int NGlobalKeyValue::GetIntDataByKey(const Record& record, const std::string& key, int defaultValue) {
  return ParseOr<int>(record, key, defaultValue);
}
float NGlobalKeyValue::GetFloatDataByKey(const Record& record, const std::string& key, float defaultValue) {
  return ParseOr<float>(record, key, defaultValue);
}
double NGlobalKeyValue::GetDoubleDataByKey(const Record& record, const std::string& key,
                                           double defaultValue) {
  return ParseOr<double>(record, key, defaultValue);
}
void NGlobalKeyValue::ClearCache() {
  g_cache.clear();
  g_current.clear();
}
