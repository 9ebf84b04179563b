/*
 * Turns an ordered JSON value into compact text by walking it recursively and appending to one
 * output string. Keys and string values go through the shared escaper, and floating numbers
 * through a formatter of their own. The escape flag is handed down unchanged, so a document is
 * written either plain or ready to sit inside another string.
 */
#include "game/save/Utilities.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/JsonEscape.h"

namespace game {
namespace {

// The save file keeps non-ASCII text as UTF-8 and writes \b and \f as \u00XX.
std::string EscapeContent(const std::string& s) {
  return core::JsonEscaped(s, {.shortBackspaceAndFormFeed = false, .asciiOnly = false});
}

std::string FloatText(double value) {
  // JSON has no notation for NaN or infinity, so both are written as zero.
  if (!std::isfinite(value)) return "0.0";
  char buf[64];
  // The shortest text that reads back as the same float when the value is a
  // float widened to double, else the shortest for the double.
  const float asFloat = static_cast<float>(value);
  std::to_chars_result r{};
  // A float 0.1 widened to double is 0.10000000149011612. The cast back compares equal, so the
  // float overload writes 0.1 and not the long form.
  if (static_cast<double>(asFloat) == value) {
    r = std::to_chars(buf, buf + sizeof buf, asFloat, std::chars_format::fixed);
  } else {
    r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  }
  if (r.ec != std::errc()) return "0.0";
  std::string text(buf, r.ptr);
  // Fixed notation gives a whole number no point: 3 becomes 3.0, which a parser reads back as a
  // floating number.
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

void Write(const nlohmann::ordered_json& v, bool esc, std::string& out) {
  const char* quote = esc ? "\\\"" : "\"";
  switch (v.type()) {
    case nlohmann::ordered_json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ',';
        first = false;
        std::string key = EscapeContent(it.key());
        // The second pass escapes the backslashes of the first, so unwrapping the outer string
        // gives back a correctly escaped key.
        if (esc) key = EscapeContent(key);
        out += quote;
        out += key;
        out += quote;
        out += ':';
        Write(it.value(), esc, out);
      }
      out += '}';
      break;
    }
    case nlohmann::ordered_json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& e : v) {
        if (!first) out += ',';
        first = false;
        Write(e, esc, out);
      }
      out += ']';
      break;
    }
    case nlohmann::ordered_json::value_t::string: {
      std::string body = EscapeContent(v.get_ref<const std::string&>());
      if (esc) body = EscapeContent(body);
      out += quote;
      out += body;
      out += quote;
      break;
    }
    case nlohmann::ordered_json::value_t::boolean:
      out += v.get<bool>() ? "true" : "false";
      break;
    case nlohmann::ordered_json::value_t::number_integer:
      out += std::to_string(v.get<std::int64_t>());
      break;
    case nlohmann::ordered_json::value_t::number_unsigned:
      out += std::to_string(v.get<std::uint64_t>());
      break;
    case nlohmann::ordered_json::value_t::number_float:
      out += FloatText(v.get<double>());
      break;
    default:
      // Null lands here, along with binary and discarded values.
      out += "null";
      break;
  }
}

}  // namespace

std::string Utilities::ConvertToJsonString(const nlohmann::ordered_json& data, bool addQuoteEscapes) {
  std::string out;
  Write(data, addQuoteEscapes, out);
  return out;
}

}  // namespace game
