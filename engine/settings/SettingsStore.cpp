/*
 * Turns a settings file into a map of typed values and back. Loading parses the whole text, then
 * decodes entry by entry: text that fails as a whole is renamed aside, while single bad entries
 * are split off and the good ones kept. Changes to the map only set a dirty flag; Save writes when
 * that flag is set, and the destructor makes a last attempt. The flag is cleared after a
 * successful write, so a failed one is tried again.
 */
#include "engine/settings/SettingsStore.h"

#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/AtomicFile.h"
#include "core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// File layout: {"version":1,"values":{"key":{"i":5}|{"f":0.1}|{"s":"text"}}}
// JSON has no NaN or infinity: those floats are written as the texts "nan",
// "inf" and "-inf".
constexpr int kFormatVersion = 1;

// The single key of the entry names its type, so {"i":5} gives the integer 5, while a bare 5 or an
// object with two keys gives nullopt.
std::optional<SettingsStore::Value> DecodeValue(const json& entry) {
  if (!entry.is_object() || entry.size() != 1) return std::nullopt;
  const auto first = entry.begin();
  const std::string& tag = first.key();
  const json& v = first.value();
  if (tag == "i" && v.is_number_integer()) {
    auto n = v.get<std::int64_t>();
    // Tested before narrowing: 2147483648 is rejected instead of turning into a negative number.
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return SettingsStore::Value{static_cast<std::int32_t>(n)};
  }
  // Whole numbers pass as well, so {"f":2} decodes to 2.0f.
  if (tag == "f" && v.is_number()) {
    const double d = v.get<double>();
    // Converting a finite double beyond the float range is undefined behaviour, so 1e39 is
    // rejected before the cast.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return SettingsStore::Value{static_cast<float>(d)};
  }
  if (tag == "f" && v.is_string()) {
    const auto& text = v.get_ref<const std::string&>();
    if (text == "nan") return SettingsStore::Value{std::numeric_limits<float>::quiet_NaN()};
    if (text == "inf") return SettingsStore::Value{std::numeric_limits<float>::infinity()};
    if (text == "-inf") return SettingsStore::Value{-std::numeric_limits<float>::infinity()};
    return std::nullopt;
  }
  if (tag == "s" && v.is_string()) return SettingsStore::Value{v.get<std::string>()};
  return std::nullopt;
}

json EncodeValue(const SettingsStore::Value& value) {
  if (auto* i = std::get_if<std::int32_t>(&value)) return json{{"i", *i}};
  // A float widened to double prints with enough digits to read back exactly.
  if (auto* f = std::get_if<float>(&value)) {
    // The JSON library dumps non-finite numbers as null, which DecodeValue would reject; the texts
    // survive the round trip.
    if (std::isnan(*f)) return json{{"f", "nan"}};
    if (std::isinf(*f)) return json{{"f", *f > 0 ? "inf" : "-inf"}};
    return json{{"f", static_cast<double>(*f)}};
  }
  return json{{"s", std::get<std::string>(value)}};
}

}  // namespace

SettingsStore::SettingsStore() = default;

// Member initialisers have run before Load, so a dirty flag it sets through KeepRejected stays
// set.
SettingsStore::SettingsStore(std::filesystem::path file) : m_file(std::move(file)) {
  Load();
}

SettingsStore::~SettingsStore() {
  // The result can be dropped because Save logs its own failure.
  if (m_dirty && !m_file.empty()) (void)Save();
}

void SettingsStore::Load() {
  std::error_code ec;
  // No file is a normal first start: the store is empty, clean, and nothing is logged.
  if (!fs::exists(m_file, ec)) return;

  std::string problem;
  std::map<std::string, Value> loaded;
  std::map<std::string, std::string> rejected;
  {
    // The enclosing block closes the stream before MoveAside renames the file, which some systems
    // refuse while it is open.
    std::ifstream in(m_file, std::ios::binary);
    if (!in) {
      problem = "cannot open";
    } else {
      std::stringstream buffer;
      buffer << in.rdbuf();
      (void)Parse(buffer.str(), loaded, problem, &rejected);
    }
  }
  // Parse fills in the problem on each failing return, so a non-empty text doubles as the failure
  // flag.
  if (!problem.empty()) {
    MoveAside(problem);
    return;
  }
  m_values = std::move(loaded);
  if (!rejected.empty()) KeepRejected(rejected);
}

namespace {

fs::path FreeSidePath(const fs::path& file, const std::string& tag) {
  std::error_code ec;
  const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
  fs::path side = file;
  side += "." + tag + "-" + stamp;
  for (int n = 1; fs::exists(side, ec); ++n) {
    side = file;
    side += "." + tag + "-" + stamp + "-" + std::to_string(n);
  }
  return side;
}

}  // namespace

void SettingsStore::MoveAside(const std::string& problem) {
  // Keep the unreadable file for inspection instead of overwriting it.
  std::error_code ec;
  const fs::path aside = FreeSidePath(m_file, "corrupt");
  // With the error_code overload a failed rename is logged rather than thrown out of the
  // constructor.
  fs::rename(m_file, aside, ec);
  if (ec) {
    wslog::Error("[SettingsStore] ", m_file.string(), " is unreadable (", problem,
                 ") and could not be moved aside: ", ec.message());
  } else {
    wslog::Error("[SettingsStore] ", m_file.string(), " is unreadable (", problem, "); kept as ",
                 aside.string(), ", starting empty");
  }
}

void SettingsStore::KeepRejected(const std::map<std::string, std::string>& rejected) {
  // The good entries stay; the bad ones go to a side file in the same layout
  // so they can be inspected (or put back by hand), and the store file is
  // rewritten without them.
  const fs::path side = FreeSidePath(m_file, "rejected");
  std::string text = "{\"version\":" + std::to_string(kFormatVersion) + ",\"values\":{";
  bool first = true;
  for (const auto& [key, entry] : rejected) {
    if (!first) text += ",";
    first = false;
    // The entry is already JSON text and is pasted in as it is; only the key needs quoting and
    // escaping. A key x with entry 5 gives {"version":1,"values":{"x":5}}.
    text += json(key).dump(-1, ' ', false, json::error_handler_t::replace) + ":" + entry;
  }
  text += "}}\n";
  std::ofstream out(side, std::ios::binary | std::ios::trunc);
  out << text;
  // Buffered output may fail only when pushed out, so flush before testing the stream. A failed
  // open shows up in the same test.
  out.flush();
  const bool kept = static_cast<bool>(out);
  for (const auto& [key, entry] : rejected) {
    wslog::Error("[SettingsStore] ", m_file.string(), ": bad entry for key \"", key, "\" dropped",
                 kept ? " (kept in " + side.string() + ")" : std::string(" (could not be kept)"));
  }
  // The store file is untouched here; the flag makes the next Save rewrite it.
  m_dirty = true;
}

bool SettingsStore::Parse(std::string_view text, std::map<std::string, Value>& values, std::string& problem,
                          std::map<std::string, std::string>* rejected) {
  // Cleared first, so after a failure the caller holds empty maps, not stale entries.
  values.clear();
  if (rejected) rejected->clear();
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    problem = "not valid JSON";
    return false;
  }
  // The order matters: operator[] on a non-const object would insert a missing key, so contains is
  // asked first.
  if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
    problem = "no \"values\" object";
    return false;
  }
  for (const auto& [key, entry] : doc["values"].items()) {
    auto value = DecodeValue(entry);
    if (!value) {
      if (rejected) rejected->emplace(key, entry.dump(-1, ' ', false, json::error_handler_t::replace));
      continue;
    }
    values.emplace(key, std::move(*value));
  }
  // Rejected entries do not make the parse fail.
  return true;
}

bool SettingsStore::Has(const std::string& key) const {
  return m_values.count(key) > 0;
}

// The pointer goes into the map: Set on the same key changes the value behind it, and Erase or
// Clear leaves it dangling.
const SettingsStore::Value* SettingsStore::Find(const std::string& key) const {
  auto it = m_values.find(key);
  return it == m_values.end() ? nullptr : &it->second;
}

std::optional<std::int32_t> SettingsStore::GetInt(const std::string& key) const {
  const Value* v = Find(key);
  if (!v) return std::nullopt;
  if (auto* i = std::get_if<std::int32_t>(v)) return *i;
  return std::nullopt;
}

std::optional<float> SettingsStore::GetFloat(const std::string& key) const {
  const Value* v = Find(key);
  if (!v) return std::nullopt;
  if (auto* f = std::get_if<float>(v)) return *f;
  // Large integers are rounded: 16777217 reads as 16777216.
  if (auto* i = std::get_if<std::int32_t>(v)) return static_cast<float>(*i);
  return std::nullopt;
}

std::optional<std::string> SettingsStore::GetString(const std::string& key) const {
  const Value* v = Find(key);
  if (!v) return std::nullopt;
  if (auto* s = std::get_if<std::string>(v)) return *s;
  return std::nullopt;
}

void SettingsStore::Set(const std::string& key, Value value) {
  auto it = m_values.find(key);
  // Variants compare type first, so replacing integer 5 with float 5.0 counts as a change. NaN
  // equals nothing, so setting it marks the store dirty each time.
  if (it != m_values.end() && it->second == value) return;
  m_values.insert_or_assign(key, std::move(value));
  m_dirty = true;
}

void SettingsStore::Erase(const std::string& key) {
  if (m_values.erase(key) > 0) m_dirty = true;
}

void SettingsStore::Clear() {
  if (!m_values.empty()) m_dirty = true;
  m_values.clear();
}

bool SettingsStore::Save() {
  if (!m_dirty) return true;
  // An in-memory store has nowhere to write, so saving just clears the flag and succeeds.
  if (m_file.empty()) {
    m_dirty = false;
    return true;
  }
  json values = json::object();
  for (const auto& [key, value] : m_values) values[key] = EncodeValue(value);
  // Keys from outside may hold invalid UTF-8: replace rather than throw.
  const std::string text = json{{"version", kFormatVersion}, {"values", values}}.dump(
                               1, ' ', false, json::error_handler_t::replace) +
                           "\n";

  // Mode 0600 lets only the file's owner read and write it.
  const core::AtomicWriteResult written = core::WriteFileAtomically(m_file.string(), text, {.mode = 0600});
  if (!written) {
    wslog::Error("[SettingsStore] cannot save the settings: ", written.Error());
    return false;
  }
  m_dirty = false;
  return true;
}

}  // namespace engine
