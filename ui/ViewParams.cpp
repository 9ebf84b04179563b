/*
 * Keeps texts and actions in separate maps, so one key may name both, and parses numbers on each
 * read, Int through Double and Double through String.
 */
#include "ui/ViewParams.h"

#include <cmath>
#include <cstdlib>

ViewParams& ViewParams::Set(const std::string& key, std::string value) {
  m_values[key] = std::move(value);
  return *this;
}

ViewParams& ViewParams::SetAction(const std::string& key, Action action) {
  // An empty action is dropped and leaves an earlier one under the key in place.
  if (action) m_actions[key] = std::move(action);
  return *this;
}

bool ViewParams::Has(const std::string& key) const {
  return m_values.count(key) > 0 || m_actions.count(key) > 0;
}

std::optional<std::string> ViewParams::String(const std::string& key) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return std::nullopt;
  return it->second;
}

std::optional<double> ViewParams::Double(const std::string& key) const {
  auto text = String(key);
  if (!text || text->empty()) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(text->c_str(), &end);
  // The whole text must be a finite number: "12" gives 12, while "12px" stops early and gives
  // nothing.
  if (end != text->c_str() + text->size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<long long> ViewParams::Int(const std::string& key) const {
  auto v = Double(key);
  if (!v || *v > 9e18 || *v < -9e18) return std::nullopt;
  // The cast cuts toward zero, 2.9 to 2; the range check above keeps it defined.
  return static_cast<long long>(*v);
}

ViewParams::Action ViewParams::GetAction(const std::string& key) const {
  auto it = m_actions.find(key);
  return it == m_actions.end() ? Action() : it->second;
}
