#pragma once
// One loosely typed value of a server reply (or of a decoded request): text,
// integer, floating number, boolean, nested map, list, null, or missing.
// Numbers and booleans are read through their text form, so 12 and "12" are
// the same integer and "TRUE", "True" and true the same boolean. A read that
// does not fit gives none; callers stop their handler there.
//
// Cheap to copy: it shares the parsed document.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace wsnet {

class ReplyDict;

class ReplyValue {
 public:
  enum class Kind { Missing, Null, Text, Integer, Number, Boolean, Map, List };

  ReplyValue() = default;  // missing

  [[nodiscard]] Kind GetKind() const;
  [[nodiscard]] bool IsMissing() const { return m_node == nullptr; }
  [[nodiscard]] bool IsNull() const { return GetKind() == Kind::Null; }

  // Text of a text, number or boolean ("true"/"false"); none otherwise.
  [[nodiscard]] std::optional<std::string> AsString() const;
  [[nodiscard]] std::optional<std::int32_t> AsInt() const;
  [[nodiscard]] std::optional<std::int64_t> AsLong() const;
  [[nodiscard]] std::optional<double> AsDouble() const;  // finite numbers only
  [[nodiscard]] std::optional<bool> AsBool() const;
  [[nodiscard]] std::optional<ReplyDict> AsMap() const;
  [[nodiscard]] std::optional<std::vector<ReplyValue>> AsList() const;

  // The value as compact JSON (for logs); empty when missing.
  [[nodiscard]] std::string Dump() const;

 private:
  friend class ReplyDict;
  ReplyValue(std::shared_ptr<const nlohmann::ordered_json> root, const nlohmann::ordered_json* node)
      : m_root(std::move(root)), m_node(node) {}

  std::shared_ptr<const nlohmann::ordered_json> m_root;
  const nlohmann::ordered_json* m_node = nullptr;
};

}  // namespace wsnet
