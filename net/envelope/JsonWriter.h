#pragma once
// Writes one flat JSON object the way the server reads requests: compact,
// keys in the order they were added, texts with the escapes \" \\ \b \f \n
// \r \t and every other character outside U+0020..U+007E as \u with four
// lowercase hex digits (beyond U+FFFF as its two UTF-16 halves).
//
//   JsonWriter w;
//   w.Add("appId", appId).Add("level", 3).Add("double", false).AddNull("sid");
//   std::string json = w.ToString();   // {"appId":"...","level":3,...}
//
// Adding a key again replaces its value in place.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wsnet {

class JsonWriter {
 public:
  JsonWriter& Add(std::string_view key, std::string_view text);
  JsonWriter& Add(std::string_view key, const char* text);  // keeps literals away from the bool overload
  JsonWriter& Add(std::string_view key, const std::string& text);
  // A text that is still unset is written as null.
  JsonWriter& Add(std::string_view key, const std::optional<std::string>& text);
  JsonWriter& Add(std::string_view key, bool value);
  template <std::integral T>
  requires(!std::same_as<T, bool>) JsonWriter& Add(std::string_view key, T value) {
    return AddRaw(key, std::to_string(value));
  }
  JsonWriter& AddNull(std::string_view key);
  // A value that is already JSON (a nested object or list), written as given.
  JsonWriter& AddRaw(std::string_view key, std::string_view json);
  // Every entry of another writer, in its order.
  JsonWriter& AddAll(const JsonWriter& other);

  [[nodiscard]] std::string ToString() const;
  [[nodiscard]] bool Empty() const { return m_entries.empty(); }

  // The text as a quoted JSON string with the escapes above.
  [[nodiscard]] static std::string Quote(std::string_view text);

 private:
  std::vector<std::pair<std::string, std::string>> m_entries;  // key, JSON value
};

}  // namespace wsnet
