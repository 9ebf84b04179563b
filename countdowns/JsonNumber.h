#pragma once
// Reads a JSON value through its text form, so 12 and "12" are the same.

#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace buffs {
[[nodiscard]] std::optional<long long> ReadInteger(const nlohmann::json& value);
[[nodiscard]] std::optional<double> ReadNumber(const nlohmann::json& value);
[[nodiscard]] std::optional<bool> ReadBool(const nlohmann::json& value);
}  // namespace buffs
