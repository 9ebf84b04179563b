/*
 * Converts JSON numbers, booleans and numeric strings to C++ values, giving no value for what
 * cannot be read; ReadInteger and ReadBool fall back on ReadNumber.
 */
#include "countdowns/JsonNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace buffs {

std::optional<double> ReadNumber(const nlohmann::json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  double number = std::strtod(text.c_str(), &end);
  // The whole text must be consumed, so "12 s" is refused, as is "1e999", which overflows to
  // infinity.
  if (end != text.c_str() + text.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

std::optional<long long> ReadInteger(const nlohmann::json& value) {
  // Integers skip the double, which would round values above 2^53.
  if (value.is_number_integer()) return value.get<long long>();
  auto number = ReadNumber(value);
  // Keeps the cast below within the range of long long.
  if (!number || *number > 9.0e18 || *number < -9.0e18) return std::nullopt;
  return static_cast<long long>(std::trunc(*number));
}

std::optional<bool> ReadBool(const nlohmann::json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text == "true" || text == "True" || text == "1") return true;
    if (text == "false" || text == "False" || text == "0") return false;
    return std::nullopt;
  }
  // A number is truncated first, so 0.5 reads as false and 2 as true, while the text "2" gives no
  // value.
  if (auto n = ReadInteger(value)) return *n != 0;
  return std::nullopt;
}

}  // namespace buffs
