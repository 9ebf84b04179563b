#pragma once
// Readers of the server config's sections. A missing or null key keeps the
// default already in `out`; a value of the wrong type or out of range is
// refused with an error that names where it is ("config: quiz.cost ...").

#include <cstdint>
#include <string>

#include "nlohmann/json.hpp"

namespace wsserver::configread {

using Json = nlohmann::ordered_json;

inline bool Fail(std::string& error, const std::string& text) {
  error = "config: " + text;
  return false;
}

// An integer between min and max; where is the key's section ("quiz").
inline bool ReadInt(const Json& obj, const char* key, std::int64_t& out, std::int64_t min, std::int64_t max,
                    std::string& error, const char* where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return true;
  if (!it->is_number_integer()) return Fail(error, std::string(where) + "." + key + " is not an integer");
  const auto v = it->get<std::int64_t>();
  if (v < min || v > max) return Fail(error, std::string(where) + "." + key + " is out of range");
  out = v;
  return true;
}

// Any value the JSON library can turn into T.
template <typename T>
bool Read(const Json& obj, const char* key, T& out, std::string& error, const char* where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return true;
  try {
    out = it->template get<T>();
    return true;
  } catch (const nlohmann::json::exception&) {
    return Fail(error, std::string(where) + "." + key + " has the wrong type");
  }
}

}  // namespace wsserver::configread
