#include "net/envelope/ReplyDict.h"

#include <nlohmann/json.hpp>

namespace wsnet {

ReplyDict::ReplyDict()
    : m_root(std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::object())) {
  m_node = m_root.get();
}

std::optional<ReplyDict> ReplyDict::Parse(std::string_view text) {
  auto parsed = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) return std::nullopt;
  auto root = std::make_shared<const nlohmann::ordered_json>(std::move(parsed));
  const auto* node = root.get();
  return ReplyDict(std::move(root), node);
}

bool ReplyDict::Has(std::string_view key) const {
  return m_node->find(key) != m_node->end();
}

ReplyValue ReplyDict::Get(std::string_view key) const {
  const auto it = m_node->find(key);
  if (it == m_node->end()) return {};
  return ReplyValue(m_root, &*it);
}

std::vector<std::string> ReplyDict::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(m_node->size());
  for (const auto& item : m_node->items()) keys.push_back(item.key());
  return keys;
}

std::size_t ReplyDict::Size() const {
  return m_node->size();
}

std::optional<ReplyDict> ReplyDict::Map(std::string_view key) const {
  return Get(key).AsMap();
}

std::string ReplyDict::Dump() const {
  return m_node->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace wsnet
