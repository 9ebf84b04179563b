/*
 * Keeps the settings as one JSON tree and answers typed lookups by dotted path. LoadFile hands its
 * text to LoadText, which parses into a local document and moves it into m_root once it is known
 * to be an object. The getters share Lookup and give the caller's default when the path is missing
 * or the type is wrong. Set writes into the same tree, so a value set after a load overrides the
 * file's, and a later load discards it.
 */
#include "app/AppConfig.h"

#include <fstream>
#include <sstream>

AppConfig& AppConfig::Instance() {
  static AppConfig instance;
  return instance;
}

bool AppConfig::LoadFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the config file '" + path + "'";
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (!LoadText(buffer.str(), error)) {
    error = "config file '" + path + "': " + error;
    return false;
  }
  return true;
}

bool AppConfig::LoadText(std::string_view text, std::string& error) {
  // With exceptions off, bad text comes back as a discarded value, which the next check turns into
  // an error. Comments inside the JSON are accepted.
  nlohmann::json doc =
      nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!doc.is_object()) {
    error = "the top level must be a JSON object";
    return false;
  }
  m_root = std::move(doc);
  return true;
}

void AppConfig::Reset() {
  m_root = nlohmann::json::object();
  m_dataDir.clear();
  m_resourcesDir = "resources";
}

const nlohmann::json* AppConfig::Lookup(std::string_view path) const {
  const nlohmann::json* node = &m_root;
  while (!path.empty()) {
    // For "net.appId" the first turn looks up "net" and leaves "appId"; the second finds no dot,
    // takes the rest as the key and empties the path, which ends the loop. An empty path gives the
    // root itself.
    const auto dot = path.find('.');
    const std::string key(path.substr(0, dot));
    if (!node->is_object()) return nullptr;
    auto it = node->find(key);
    if (it == node->end()) return nullptr;
    node = &*it;
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
  }
  return node;
}

bool AppConfig::Has(std::string_view path) const {
  return Lookup(path) != nullptr;
}

std::string AppConfig::GetString(std::string_view path, std::string_view defaultValue) const {
  const nlohmann::json* v = Lookup(path);
  return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

double AppConfig::GetNumber(std::string_view path, double defaultValue) const {
  const nlohmann::json* v = Lookup(path);
  return v && v->is_number() ? v->get<double>() : defaultValue;
}

int AppConfig::GetInt(std::string_view path, int defaultValue) const {
  const nlohmann::json* v = Lookup(path);
  if (!v || !v->is_number()) return defaultValue;
  const double d = v->get<double>();
  // Checked before the cast because converting a double outside the int range is undefined.
  // 3000000000 gives the default, while 2.9 is cut to 2.
  if (d < -2147483648.0 || d > 2147483647.0) return defaultValue;
  return static_cast<int>(d);
}

bool AppConfig::GetBool(std::string_view path, bool defaultValue) const {
  const nlohmann::json* v = Lookup(path);
  return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

const nlohmann::json& AppConfig::Section(std::string_view path) const {
  // Static, so the returned reference stays valid after the call.
  static const nlohmann::json kEmpty = nlohmann::json::object();
  const nlohmann::json* v = Lookup(path);
  return v && v->is_object() ? *v : kEmpty;
}

void AppConfig::Set(std::string_view path, nlohmann::json value) {
  nlohmann::json* node = &m_root;
  while (true) {
    const auto dot = path.find('.');
    const std::string key(path.substr(0, dot));
    // A plain value in the way is replaced: setting "a.b" to 1 over {"a":5} leaves {"a":{"b":1}}.
    if (!node->is_object()) *node = nlohmann::json::object();
    if (dot == std::string_view::npos) {
      (*node)[key] = std::move(value);
      return;
    }
    // Indexing inserts a null for a missing key; the next turn makes it an object.
    node = &(*node)[key];
    path = path.substr(dot + 1);
  }
}
