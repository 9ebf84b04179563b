/*
 * Loads a JSON object of words and meanings into a map and looks words up in it, passing both
 * sides through the same key function.
 */
#include "game/meanings/WordMeanings.h"

#include <nlohmann/json.hpp>

#include "game/TextUtil.h"

namespace game {
namespace {
// Lower case without spaces, so "Sea Lion" and "sealion" both become "sealion".
std::string Key(const std::string& word) {
  std::string out;
  for (const char c : TextUtil::ToLower(word))
    if (c != ' ') out += c;
  return out;
}
}  // namespace

std::optional<WordMeanings> WordMeanings::Parse(const std::string& json, std::string& error) {
  // The false argument turns off exceptions; malformed text yields a discarded value instead.
  const auto j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("meanings") || !j["meanings"].is_object()) {
    error = "not a meanings file (no \"meanings\" object)";
    return std::nullopt;
  }
  WordMeanings out;
  for (const auto& [word, meaning] : j["meanings"].items()) {
    if (!meaning.is_string()) {
      error = "the meaning of \"" + word + "\" is not a text";
      return std::nullopt;
    }
    // Empty meanings are left out, so Find returns nothing for them; of two words with one key,
    // the later visited wins.
    if (!meaning.get<std::string>().empty()) out.m_meanings[Key(word)] = meaning.get<std::string>();
  }
  return out;
}

std::optional<std::string> WordMeanings::Find(const std::string& word) const {
  auto it = m_meanings.find(Key(word));
  if (it == m_meanings.end()) return std::nullopt;
  return it->second;
}

}  // namespace game
