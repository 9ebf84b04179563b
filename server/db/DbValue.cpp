/*
 * Reads a stored value as the type the caller asks for, whichever alternative it holds. A mismatch
 * gives a converted value, zero or empty text instead of an error.
 */
#include "server/db/DbValue.h"

#include <charconv>
#include <cstdlib>

namespace wsserver {

std::int64_t DbValue::Int() const {
  if (auto* i = std::get_if<std::int64_t>(&m_value)) return *i;
  if (auto* d = std::get_if<double>(&m_value)) return static_cast<std::int64_t>(*d);
  if (auto* s = std::get_if<std::string>(&m_value)) {
    std::int64_t out = 0;
    // Parsing stops at the first character that does not fit and out stays 0 when nothing parses:
    // "12abc" gives 12, "abc" gives 0.
    std::from_chars(s->data(), s->data() + s->size(), out);
    return out;
  }
  return 0;
}

double DbValue::Real() const {
  if (auto* d = std::get_if<double>(&m_value)) return *d;
  if (auto* i = std::get_if<std::int64_t>(&m_value)) return static_cast<double>(*i);
  if (auto* s = std::get_if<std::string>(&m_value)) return std::strtod(s->c_str(), nullptr);
  return 0.0;
}

std::string DbValue::Text() const {
  if (auto* s = std::get_if<std::string>(&m_value)) return *s;
  if (auto* i = std::get_if<std::int64_t>(&m_value)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&m_value)) {
    char buf[64];
    // Without a format this writes the shortest text that reads back as the same double, in any
    // locale.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *d);
    return ec == std::errc() ? std::string(buf, end) : std::string();
  }
  return {};
}

}  // namespace wsserver
