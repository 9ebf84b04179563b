/*
 * Builds one flat JSON object from an ordered list of keys and values that are already JSON text.
 * The typed Add overloads render their value first and end in AddRaw, where new entries join the
 * list. Values are quoted on the way in, keys only when ToString joins the entries.
 */
#include "net/envelope/JsonWriter.h"

#include "core/JsonEscape.h"

namespace wsnet {

std::string JsonWriter::Quote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  core::AppendJsonEscaped(out, text, {.shortBackspaceAndFormFeed = true, .asciiOnly = true});
  out.push_back('"');
  return out;
}

// A linear search keeps keys unique and in first-added order: adding a, b, then a again leaves a
// in front with its new value. The value is not checked, so the caller must pass valid JSON.
JsonWriter& JsonWriter::AddRaw(std::string_view key, std::string_view json) {
  for (auto& entry : m_entries) {
    if (entry.first == key) {
      entry.second = std::string(json);
      return *this;
    }
  }
  m_entries.emplace_back(std::string(key), std::string(json));
  return *this;
}

JsonWriter& JsonWriter::AddAll(const JsonWriter& other) {
  for (const auto& [key, value] : other.m_entries) AddRaw(key, value);
  return *this;
}

JsonWriter& JsonWriter::Add(std::string_view key, std::string_view text) {
  return AddRaw(key, Quote(text));
}

// The null test comes first because a string_view must not be built from a null pointer.
JsonWriter& JsonWriter::Add(std::string_view key, const char* text) {
  return text ? Add(key, std::string_view(text)) : AddNull(key);
}

JsonWriter& JsonWriter::Add(std::string_view key, const std::string& text) {
  return Add(key, std::string_view(text));
}

JsonWriter& JsonWriter::Add(std::string_view key, const std::optional<std::string>& text) {
  return text ? Add(key, std::string_view(*text)) : AddNull(key);
}

JsonWriter& JsonWriter::Add(std::string_view key, bool value) {
  return AddRaw(key, value ? "true" : "false");
}

JsonWriter& JsonWriter::AddNull(std::string_view key) {
  return AddRaw(key, "null");
}

std::string JsonWriter::ToString() const {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : m_entries) {
    if (!first) out.push_back(',');
    first = false;
    out += Quote(key);
    out.push_back(':');
    out += value;
  }
  out.push_back('}');
  return out;
}

}  // namespace wsnet
