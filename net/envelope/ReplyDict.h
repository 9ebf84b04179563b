#pragma once
// A parsed JSON object: the reply of the server, a decoded request, or the
// parameters of a view. Keys keep their order. Typed getters follow the text
// form rules of ReplyValue and give none for a missing or malformed key, so a
// handler can stop at the first required key that is not there:
//
//   auto reply = ReplyDict::Parse(text);          // none unless a JSON object
//   if (!reply) { ...; return; }
//   if (reply->String("result") != "success") return;
//   auto score = reply->Long("score");
//   if (!score) return;                           // required key: stop here
//   if (reply->Has("msgId")) { ... }              // optional key: tested first

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/envelope/ReplyValue.h"

namespace wsnet {

class ReplyDict {
 public:
  ReplyDict();  // an empty map

  static constexpr int kMaxDepth = 64;  // deepest nesting of maps and lists Parse accepts

  // None unless the text is one JSON object (an array, a bare value, an
  // empty body or the transport's "error" text are all none). Texts nested
  // deeper than kMaxDepth are refused with a log line. Never throws.
  [[nodiscard]] static std::optional<ReplyDict> Parse(std::string_view text);
  // Like Parse, and every text value longer than `maxTextBytes` is cut at a
  // character boundary and ends in "…": texts from outside that will be shown
  // stay a readable size however long the sender made them.
  [[nodiscard]] static std::optional<ReplyDict> Parse(std::string_view text, std::size_t maxTextBytes);

  [[nodiscard]] bool Has(std::string_view key) const;  // present, even if null
  [[nodiscard]] ReplyValue Get(std::string_view key) const;
  [[nodiscard]] std::vector<std::string> Keys() const;  // in document order
  [[nodiscard]] std::size_t Size() const;

  [[nodiscard]] std::optional<std::string> String(std::string_view key) const { return Get(key).AsString(); }
  [[nodiscard]] std::optional<std::int32_t> Int(std::string_view key) const { return Get(key).AsInt(); }
  [[nodiscard]] std::optional<std::int64_t> Long(std::string_view key) const { return Get(key).AsLong(); }
  [[nodiscard]] std::optional<double> Double(std::string_view key) const { return Get(key).AsDouble(); }
  [[nodiscard]] std::optional<bool> Bool(std::string_view key) const { return Get(key).AsBool(); }
  [[nodiscard]] std::optional<ReplyDict> Map(std::string_view key) const;
  [[nodiscard]] std::optional<std::vector<ReplyValue>> List(std::string_view key) const {
    return Get(key).AsList();
  }

  [[nodiscard]] std::string Dump() const;  // compact JSON

 private:
  friend class ReplyValue;
  ReplyDict(std::shared_ptr<const nlohmann::ordered_json> root, const nlohmann::ordered_json* node)
      : m_root(std::move(root)), m_node(node) {}

  std::shared_ptr<const nlohmann::ordered_json> m_root;
  const nlohmann::ordered_json* m_node;
};

}  // namespace wsnet
