#pragma once
// One value bound to or read from a statement: null, integer, real or text.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wsserver {

class DbValue {
 public:
  DbValue() = default;  // null
  DbValue(std::nullptr_t) {}
  DbValue(int v) : m_value(static_cast<std::int64_t>(v)) {}
  DbValue(long v) : m_value(static_cast<std::int64_t>(v)) {}
  DbValue(long long v) : m_value(static_cast<std::int64_t>(v)) {}
  DbValue(bool v) : m_value(static_cast<std::int64_t>(v ? 1 : 0)) {}
  DbValue(double v) : m_value(v) {}
  DbValue(std::string v) : m_value(std::move(v)) {}
  DbValue(std::string_view v) : m_value(std::string(v)) {}
  DbValue(const char* v) : m_value(std::string(v)) {}

  [[nodiscard]] bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
  [[nodiscard]] bool IsInt() const { return std::holds_alternative<std::int64_t>(m_value); }
  [[nodiscard]] bool IsReal() const { return std::holds_alternative<double>(m_value); }
  [[nodiscard]] bool IsText() const { return std::holds_alternative<std::string>(m_value); }

  // Conversions are lenient: a text column read as an integer is parsed, null is 0 / "".
  [[nodiscard]] std::int64_t Int() const;
  [[nodiscard]] double Real() const;
  [[nodiscard]] std::string Text() const;

 private:
  std::variant<std::monostate, std::int64_t, double, std::string> m_value;
};

using DbRow = std::vector<DbValue>;
using DbRows = std::vector<DbRow>;
using DbParams = std::vector<DbValue>;

}  // namespace wsserver
