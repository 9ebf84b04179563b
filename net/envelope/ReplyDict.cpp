#include "net/envelope/ReplyDict.h"

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/Utf8.h"

namespace wsnet {

namespace {

// Deepest nesting of arrays and objects in a JSON text, counted without
// building anything (strings are skipped, escapes included). Stops counting
// as soon as `limit` is passed.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) return deepest;
    } else if ((c == '}' || c == ']') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

bool HasTextLongerThan(const nlohmann::ordered_json& node, std::size_t limit) {
  if (node.is_string()) return node.get_ref<const std::string&>().size() > limit;
  if (node.is_structured()) {
    for (const auto& child : node) {
      if (HasTextLongerThan(child, limit)) return true;
    }
  }
  return false;
}

// Cuts every string in the tree to at most `limit` bytes plus the ellipsis.
// The tree is at most kMaxDepth deep (Parse refuses deeper ones).
void BoundTexts(nlohmann::ordered_json& node, std::size_t limit, std::size_t& cut) {
  if (node.is_string()) {
    auto& text = node.get_ref<std::string&>();
    if (text.size() <= limit) return;
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < text.size();) {
      std::size_t next = pos;
      (void)core::utf8::Next(text, next);
      if (next > limit) break;
      end = pos = next;
    }
    text.resize(end);
    text += "\u2026";
    ++cut;
  } else if (node.is_structured()) {
    for (auto& child : node) BoundTexts(child, limit, cut);
  }
}

}  // namespace

ReplyDict::ReplyDict()
    : m_root(std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::object())) {
  m_node = m_root.get();
}

std::optional<ReplyDict> ReplyDict::Parse(std::string_view text) {
  // A document nested thousands deep would exhaust the stack when the tree is
  // copied or taken apart; no reply or request has more than a few levels.
  if (NestingDepth(text, kMaxDepth) > kMaxDepth) {
    wslog::Error("[ReplyDict] refused a JSON text nested deeper than ", kMaxDepth, " levels (", text.size(),
                 " bytes)");
    return std::nullopt;
  }
  auto parsed = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) return std::nullopt;
  auto root = std::make_shared<const nlohmann::ordered_json>(std::move(parsed));
  const auto* node = root.get();
  return ReplyDict(std::move(root), node);
}

std::optional<ReplyDict> ReplyDict::Parse(std::string_view text, std::size_t maxTextBytes) {
  auto dict = Parse(text);
  if (!dict || !HasTextLongerThan(*dict->m_root, maxTextBytes)) return dict;
  auto tree = std::make_shared<nlohmann::ordered_json>(*dict->m_root);
  std::size_t cut = 0;
  BoundTexts(*tree, maxTextBytes, cut);
  if (cut == 0) return dict;
  wslog::Warning("[ReplyDict] cut ", cut, " text value(s) to ", maxTextBytes, " bytes");
  std::shared_ptr<const nlohmann::ordered_json> root = std::move(tree);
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
