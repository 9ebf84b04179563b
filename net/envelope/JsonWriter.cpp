#include "net/envelope/JsonWriter.h"

#include "net/envelope/Utf8.h"

namespace wsnet {

namespace {

void AppendUnicodeEscape(std::string& out, unsigned unit) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kDigits[(unit >> shift) & 0xF]);
}

}  // namespace

std::string JsonWriter::Quote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t cp = utf8::Next(text, pos);
    switch (cp) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (cp >= 0x20 && cp <= 0x7E) {
          out.push_back(static_cast<char>(cp));
        } else if (cp > 0xFFFF) {
          const unsigned v = static_cast<unsigned>(cp) - 0x10000;
          AppendUnicodeEscape(out, 0xD800 + (v >> 10));
          AppendUnicodeEscape(out, 0xDC00 + (v & 0x3FF));
        } else {
          AppendUnicodeEscape(out, static_cast<unsigned>(cp));
        }
    }
  }
  out.push_back('"');
  return out;
}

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
