/*
 * Reads one node of a parsed JSON document as whatever type the caller asks for. The integer and
 * floating getters go through AsString and then parse that text strictly, which makes a number and
 * its quoted form equal. AsMap and AsList hand out views that hold the same root pointer, so the
 * nodes they point at live as long as any view does.
 */
#include "net/envelope/ReplyValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "net/envelope/ReplyDict.h"

namespace wsnet {

namespace {

std::string_view Trim(std::string_view text) {
  const auto isSpace = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// from_chars takes a minus sign but no plus and no leading space, so both are removed here first.
// The whole text must be used up and the result must fit T: " +12 " gives 12, while "12a", "+-5"
// and, for 32 bits, "3000000000" give none.
template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// from_chars also reads words such as "inf" and "nan", which the isfinite test turns into none.
std::optional<double> ParseDouble(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Only a is folded to lower case, so b must be passed in lower case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

ReplyValue::Kind ReplyValue::GetKind() const {
  if (!m_node) return Kind::Missing;
  switch (m_node->type()) {
    case nlohmann::ordered_json::value_t::null:
      return Kind::Null;
    case nlohmann::ordered_json::value_t::string:
      return Kind::Text;
    case nlohmann::ordered_json::value_t::boolean:
      return Kind::Boolean;
    case nlohmann::ordered_json::value_t::number_integer:
    case nlohmann::ordered_json::value_t::number_unsigned:
      return Kind::Integer;
    case nlohmann::ordered_json::value_t::number_float:
      return Kind::Number;
    case nlohmann::ordered_json::value_t::object:
      return Kind::Map;
    case nlohmann::ordered_json::value_t::array:
      return Kind::List;
    default:
      return Kind::Null;
  }
}

std::optional<std::string> ReplyValue::AsString() const {
  if (!m_node) return std::nullopt;
  const auto& node = *m_node;
  if (node.is_string()) return node.get_ref<const std::string&>();
  if (node.is_boolean()) return std::string(node.get<bool>() ? "true" : "false");
  // The unsigned test must come before the integer one, which is also true for unsigned numbers;
  // read as signed, a value above the int64 maximum would come out wrong.
  if (node.is_number_unsigned()) return std::to_string(node.get<std::uint64_t>());
  if (node.is_number_integer()) return std::to_string(node.get<std::int64_t>());
  if (node.is_number_float()) {
    // A whole number such as 12.0 reads as "12", so it also reads as an integer.
    const double v = node.get<double>();
    // Below 1e15 a double holds whole numbers exactly, so the cast loses nothing. Other values
    // keep the library's number text: 12.5 stays "12.5", which AsInt and AsLong then refuse.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
      return std::to_string(static_cast<std::int64_t>(v));
    }
    return node.dump();
  }
  return std::nullopt;
}

std::optional<std::int32_t> ReplyValue::AsInt() const {
  const auto text = AsString();
  if (!text || (m_node && m_node->is_boolean())) return std::nullopt;
  return ParseInteger<std::int32_t>(*text);
}

std::optional<std::int64_t> ReplyValue::AsLong() const {
  const auto text = AsString();
  if (!text || (m_node && m_node->is_boolean())) return std::nullopt;
  return ParseInteger<std::int64_t>(*text);
}

std::optional<double> ReplyValue::AsDouble() const {
  const auto text = AsString();
  if (!text || (m_node && m_node->is_boolean())) return std::nullopt;
  return ParseDouble(*text);
}

// Numbers are not taken as booleans: 1 gives none, while the text " True " gives true.
std::optional<bool> ReplyValue::AsBool() const {
  if (!m_node) return std::nullopt;
  if (m_node->is_boolean()) return m_node->get<bool>();
  if (!m_node->is_string()) return std::nullopt;
  const std::string_view text = Trim(m_node->get_ref<const std::string&>());
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  return std::nullopt;
}

std::optional<ReplyDict> ReplyValue::AsMap() const {
  if (!m_node || !m_node->is_object()) return std::nullopt;
  return ReplyDict(m_root, m_node);
}

// The elements are pointers into the shared tree, so no JSON is copied, and an empty list gives an
// empty vector rather than none.
std::optional<std::vector<ReplyValue>> ReplyValue::AsList() const {
  if (!m_node || !m_node->is_array()) return std::nullopt;
  std::vector<ReplyValue> out;
  out.reserve(m_node->size());
  for (const auto& item : *m_node) out.push_back(ReplyValue(m_root, &item));
  return out;
}

// The replace handler swaps invalid UTF-8 for U+FFFD, where the default one would throw.
std::string ReplyValue::Dump() const {
  if (!m_node) return {};
  return m_node->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace wsnet
